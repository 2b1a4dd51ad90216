// Import of a question text file (*.QT?) into the current genre at the caret.
#ifndef VEXLORM_QUESTION_TEXT_TEXT_IMPORT_H_
#define VEXLORM_QUESTION_TEXT_TEXT_IMPORT_H_

#include <cstddef>
#include <string>

#include "platform/host.h"
#include "question_text/question_text_decoding.h"

namespace vexlorm {

class Document;
class Host;

// A question text file of more bytes is refused before it is read whole.
inline constexpr std::size_t kQuestionTextSizeLimit = 64 * 1024 * 1024;

// The number of questions inserted; 0 when cancelled or failed.
// `import_path` is the dialog's path, kept by the caller for the run.
// `encoding` forces how the file's bytes are read; a file read as UTF-8 or
// UTF-16 says so in the count message.
int ImportQuestionText(Document& document, Host& host, std::string& import_path,
                       TextEncoding encoding = TextEncoding::kAuto);
// The same import without the dialog: the file `import_path` into the
// current genre before entry `insert_at` (the EndOfDataMarker's index
// appends; an index past it is taken as that).
int ImportQuestionFile(Document& document, Host& host,
                       const std::string& import_path, int insert_at,
                       TextEncoding encoding = TextEncoding::kAuto);

// The box that ends an import: "%d問読み込みました", with "（UTF-8）" or
// "（UTF-16）" behind it for a file read so.
// `note`, when given, follows the count in the box.
void ShowImportedCount(Host& host, int count, TextReading reading,
                       const std::string& note = std::string());

// The box for a file that did not decode: with its line, or with the path
// when the whole file is meant.
void ShowDecodeError(Host& host, const TextDecodeError& error,
                     const std::string& path);

// The import's open dialog: titled "インポート", the filter
// "問題テキスト(*.qt?)", proposing `import_path`.
FileDialogRequest QuestionTextImportDialog(const std::string& import_path);

// The import of a chosen file at the caret: ImportQuestionText after its
// dialog.
int ImportQuestionTextFile(Document& document, Host& host,
                           const std::string& import_path,
                           TextEncoding encoding = TextEncoding::kAuto);

}  // namespace vexlorm

#endif  // VEXLORM_QUESTION_TEXT_TEXT_IMPORT_H_
