// Paths made absolute as bytes: a file named from the command line, a drop,
// a second start or a source file's quiz data line keeps naming the same
// file whatever the current folder is when it is used later.
#ifndef VEXLORM_PLATFORM_ABSOLUTE_PATH_H_
#define VEXLORM_PLATFORM_ABSOLUTE_PATH_H_

#include <string>
#include <string_view>

namespace vexlorm {

// True when `path` begins at the root ("/...").
bool IsAbsolutePath(std::string_view path);

// `path` taken against the folder `base` when it is relative (an absolute
// one stands as it is), with "." components and repeated separators left
// out. ".." stays: behind a symbolic link the folder above is not the one
// the name shows. An empty path stays empty.
std::string AbsolutePathAgainst(std::string_view path, std::string_view base);

// The folder the process runs in, as bytes; empty when it cannot be told.
std::string CurrentFolder();

// `path` against the current folder.
std::string AbsolutePath(std::string_view path);

// The folder part of `path`: up to its last '/', without it ("/" for a file
// in the root, "" for a bare name).
std::string FolderOf(std::string_view path);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_ABSOLUTE_PATH_H_
