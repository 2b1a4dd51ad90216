/*
 * Sends paths through InstanceMessage and back through ReadInstanceMessage, then feeds each
 * function input it must turn down.
 */
#include "platform/instance_message.h"

#include <gtest/gtest.h>

namespace vexlorm {
namespace {

using State = InstanceRequest::State;

// The last path is 1 + 4097 = 4098 bytes, which with "open\n" and the NUL fills
// kMaxInstanceMessage exactly. The third holds bytes that are not UTF-8 and an LF, which must not
// end the path.
TEST(InstanceMessageTest, WhatASecondStartSendsReadsBack) {
  for (std::string path : {std::string(), std::string("/home/a/B.KZX"),
                           std::string("/t/\x8a\xbf\x8e\x9a\nname.KZX"),
                           "/" + std::string(kMaxInstanceMessage - 7, 'x')}) {
    const std::optional<std::string> message = InstanceMessage(path);
    ASSERT_TRUE(message) << path.size();
    const InstanceRequest read = ReadInstanceMessage(*message);
    EXPECT_EQ(read.state, State::kComplete);
    EXPECT_EQ(read.path, path);
    // Every shorter piece of it is still on its way.
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, message->size() - 1})
      EXPECT_EQ(ReadInstanceMessage(message->substr(0, n)).state,
                State::kIncomplete);
  }
}

TEST(InstanceMessageTest, PathsThatCannotBeSent) {
  EXPECT_FALSE(InstanceMessage("relative.KZX"));
  // The explicit length keeps the bytes behind the NUL in the string.
  EXPECT_FALSE(InstanceMessage(std::string("/a\0b", 4)));
  EXPECT_FALSE(InstanceMessage("/" + std::string(kMaxInstanceMessage, 'x')));
}

TEST(InstanceMessageTest, OtherBytesAreRefused) {
  // Lengths are given where a NUL occurs, as a plain literal would stop there.
  const std::string refused[] = {
      "hello\n",
      "activate\nmore",
      std::string("open\nrelative\0", 14),
      std::string("open\n\0", 6),
      std::string("open\n/a\0/b\0", 11),
      "open\n/" + std::string(kMaxInstanceMessage, 'x'),
  };
  for (const std::string& bytes : refused)
    EXPECT_EQ(ReadInstanceMessage(bytes).state, State::kInvalid) << bytes;
}

}  // namespace
}  // namespace vexlorm
