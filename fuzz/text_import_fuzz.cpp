// Import of a question text file (*.QT?) of arbitrary bytes.
//
// Every imported question is a QuestionItem within the limits: six texts,
// a question of 1..116 bytes and choices of 1..28, none beginning with "/",
// none holding CR or LF. The count told is the count inserted, and a failed
// import was told too; the count says "（UTF-8）" exactly when the file is
// taken for UTF-8, "（UTF-16）" exactly when it begins with a UTF-16
// byte-order mark. The imported questions, written out again as a question
// text file (with LF or with CR LF line ends, the last one there or not),
// import to the same questions; the file with its CR bytes taken out
// imports the same; and so does the file with a line feed added when its
// last line has none (neither for a file with a UTF-16 or UTF-32 mark, whose
// bytes are not characters).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "fuzz_support.h"
#include "platform/cp932_convert.h"
#include "question_text/question_text_decoding.h"
#include "question_text/text_import.h"
#include "question_text/wide_unicode_text.h"

using namespace vexlorm;

namespace {

struct Imported {
  int result = 0;
  std::vector<std::string> items;
  std::vector<MessageBoxRequest> messages;
};

Imported Import(const std::string& path) {
  Document document;
  ScriptedHost host;
  host.file_dialog_answers = {path};
  std::string import_path;
  Imported imported;
  imported.result = ImportQuestionText(document, host, import_path);
  const ListTexts entries = document.List(0).Entries();
  imported.items.assign(entries.begin(), entries.end() - 1);
  imported.messages = host.messages;
  FUZZ_CHECK(entries.back() == kEndOfDataMarker);
  FUZZ_CHECK(document.modified() == !imported.items.empty());
  return imported;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string path = fuzz::ScratchDir::File("in.QT1");
  fuzz::WriteFile(path,
                  std::string_view(reinterpret_cast<const char*>(data), size));
  const Imported first = Import(path);

  // CR bytes count for nothing in a code page 932 file: without them it
  // imports the same, with the same message. (A file that passes for UTF-8
  // with or without them is decoded first, and a CR inside a multi-byte
  // sequence or before the byte-order mark decides that; those are left
  // out.)
  std::string without_cr(reinterpret_cast<const char*>(data), size);
  std::erase(without_cr, '\r');
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const bool may_be_utf8 = IsValidUtf8(raw) || IsValidUtf8(without_cr) ||
                           without_cr.starts_with("\xEF\xBB\xBF");
  const WideUnicodeMark mark = WideUnicodeMarkOf(raw);
  const bool wide = mark != WideUnicodeMark::kNone ||
                    WideUnicodeMarkOf(without_cr) != WideUnicodeMark::kNone;
  if (without_cr.size() != size && !may_be_utf8 && !wide) {
    const std::string plain_path = fuzz::ScratchDir::File("plain.QT1");
    fuzz::WriteFile(plain_path, without_cr);
    const Imported plain = Import(plain_path);
    FUZZ_CHECK(plain.items == first.items && plain.result == first.result);
    FUZZ_CHECK(plain.messages.size() == first.messages.size() &&
               plain.messages.front().text == first.messages.front().text);
  }

  // A last line without its line feed is a line like any other.
  if (size > 0 && data[size - 1] != '\n' && !wide) {
    const std::string ended_path = fuzz::ScratchDir::File("ended.QT1");
    fuzz::WriteFile(ended_path, std::string(raw) + "\n");
    const Imported ended = Import(ended_path);
    FUZZ_CHECK(ended.items == first.items && ended.result == first.result);
    FUZZ_CHECK(ended.messages.size() == first.messages.size() &&
               ended.messages.front().text == first.messages.front().text);
  }

  FUZZ_CHECK(first.messages.size() == 1);
  const bool succeeded = first.messages.front().title == "インポート";
  if (succeeded) {
    FUZZ_CHECK(first.result == static_cast<int>(first.items.size()));
    const bool utf16 =
        mark == WideUnicodeMark::kUtf16Le || mark == WideUnicodeMark::kUtf16Be;
    FUZZ_CHECK(first.messages.front().text.ends_with("（UTF-16）") == utf16);
    FUZZ_CHECK(
        first.messages.front().text.ends_with("（UTF-8）") ==
        (!utf16 && DetectQuestionTextEncoding(raw) == TextEncoding::kUtf8));
  } else {
    FUZZ_CHECK(first.result == 0);
  }
  for (const std::string& item : first.items) {
    const ItemFields split = SplitItem(item);
    FUZZ_CHECK(split.count == kFieldCount);
    const std::array<std::string_view, kFieldCount>& fields = split.texts;
    for (int f = 0; f < kFieldCount; ++f) {
      FUZZ_CHECK(!fields[f].empty() && fields[f].size() <= FieldLimit(f));
      FUZZ_CHECK(fields[f].front() != '/' &&
                 fields[f].find('\r') == std::string::npos);
    }
  }

  // Written out again, behind a first line that keeps the file from
  // passing for UTF-8 ("あ" in code page 932 is no UTF-8).
  const bool crlf = size > 0 && (data[0] & 1);
  const bool last_line_ended = size == 0 || !(data[0] & 2);
  const std::string eol = crlf ? "\r\n" : "\n";
  std::string text = "\x82\xA0" + eol;
  for (const std::string& item : first.items) {
    for (std::string_view field : SplitItem(item).texts) {
      text += field;
      text += eol;
    }
  }
  if (!last_line_ended && !first.items.empty()) text.resize(text.size() - 1);
  const std::string again_path = fuzz::ScratchDir::File("again.QT1");
  fuzz::WriteFile(again_path, text);
  const Imported again = Import(again_path);
  FUZZ_CHECK(again.items == first.items);
  FUZZ_CHECK(again.result == static_cast<int>(first.items.size()));

  return 0;
}
