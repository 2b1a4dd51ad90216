// The question source file (.KZX): its writer and reader, the save prompt,
// Save, Save As and Open, and the file named on the command line.
#ifndef VEXLORM_SOURCE_SOURCE_FILE_H_
#define VEXLORM_SOURCE_SOURCE_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace vexlorm {

class Document;
class Host;

// A failure is already reported to the user when it is returned.
// kCancelled: Save As's dialog was cancelled and nothing was written.
enum class SaveResult { kSaved, kFailed, kCancelled };
enum class SourceLoadResult { kLoaded, kFailed };

// SaveSource proposes the data file names from `path` when the quiz data
// path is empty. A failed save leaves the old file as it was and the
// document modified.
SaveResult SaveSource(Document& document, Host& host, const std::string& path);
// Why SaveSource would refuse `entry` as question `index` (0-based) of
// genre `genre`: its message, or nullopt when the entry can be saved (six
// texts, each within its line's limit, without a line break).
std::optional<std::string> UnsavableQuestionMessage(std::string_view entry,
                                                    int genre, int index);
// Clears the document first; a failed load leaves it cleared, with the
// default genre names. The source path is left to the caller.
SourceLoadResult LoadSource(Document& document, Host& host,
                            const std::string& path);
// kCancelled when no file was chosen; else what SaveSource gave.
SaveResult SaveSourceAs(Document& document, Host& host);
// kYes, kNo or kCancel; kNo without asking when nothing changed.
MessageResult AskSaveChanges(Document& document, Host& host);
// CM_SAVE: SaveSource to the source path, or SaveSourceAs when there is
// none. When another program wrote the file since this document last loaded
// or saved it, asks first; "いいえ" writes nothing. Whether the document was
// saved shows in its modified flag.
void SaveSourceCommand(Document& document, Host& host);
// CM_OPEN after the prompt: the open dialog, LoadSource, the title and the
// status line.
void OpenSourceCommand(Document& document, Host& host);
// Open without the dialog, for a file chosen another way (the recent files,
// a drop): LoadSource, the file's name as the title, the status line. A
// file that fails to load leaves the document untitled, as Open does.
void OpenSourceFile(Document& document, Host& host, const std::string& path);
// The start-up load of the file named on the command line; `path` is the
// argument's bytes as they came. A path that names no file yet becomes the
// new document's name. A file that exists but cannot be loaded, or a name
// that lost its bytes on the way (PathForDisplay's U+FFFD), leaves the
// document untitled, so that a later Save cannot write over it.
void OpenCommandLineSource(Document& document, Host& host,
                           const std::string& path);
// The name of a path without its directory (GetFileTitle).
std::string FileTitle(const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_SOURCE_SOURCE_FILE_H_
