// The question source file (.KZX): its writer and reader, the save prompt,
// Save As and Open.
#ifndef VEXLORM_FILES_SOURCE_FILE_H_
#define VEXLORM_FILES_SOURCE_FILE_H_

#include <string>

namespace vexlorm {

class Document;
class Host;

// 0 on success, 1 on failure (already reported to the user).
// SaveSource proposes the data file names from `path` when the quiz data
// path is empty. A failed save leaves the old file as it was and the
// document modified.
int SaveSource(Document& document, Host& host, const std::string& path);
// Clears the document first; a failed load leaves it cleared, with the
// default genre names. The source path is left to the caller.
int LoadSource(Document& document, Host& host, const std::string& path);
// 1 when a file was chosen (and the save was attempted), 0 when cancelled.
int SaveSourceAs(Document& document, Host& host);
// kIdYes, kIdNo or kIdCancel.
int AskSaveChanges(Document& document, Host& host);
// CM_OPEN after the prompt: the open dialog, LoadSource, the title and the
// status line.
void OpenSourceCommand(Document& document, Host& host);
// The name of a path without its directory (GetFileTitle).
std::string FileTitle(const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_SOURCE_FILE_H_
