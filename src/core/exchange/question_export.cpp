/*
 * Turns a document into the bytes of one export format and puts them into a file. The dispatcher
 * hands the document to the writer for the format and passes that writer's problem, if there is
 * one, straight back. The entry point renders into memory first, and only then opens, writes and
 * commits through SafeFileWriter. Its failure paths end the busy state before showing their
 * message and then return 1. The dialog builder only fills in a request and leaves running it to
 * the caller.
 */
#include "exchange/question_export.h"

#include "document/document.h"
#include "exchange/aiken_writer.h"
#include "exchange/gift_writer.h"
#include "exchange/moodle_writer.h"
#include "exchange/table_writer.h"
#include "exchange/web_quiz_writer.h"
#include "exchange/workbook_writer.h"
#include "platform/byte_file.h"
#include "platform/format.h"
#include "platform/path_display.h"
#include "source/save_open_error.h"

namespace vexlorm {

std::optional<ExportProblem> RenderExport(const Document& document,
                                          ExportFormat format, std::string* out,
                                          FormulaGuard guard) {
  // Emptied before the dispatch, so that a value matching no case, which drops out of the switch
  // to nullopt, gives an empty string and not the caller's old bytes.
  out->clear();
  switch (format) {
    case ExportFormat::kCsv:
      return WriteQuestionTable(document, TableFormat::kCsv, out, guard);
    case ExportFormat::kTsv:
      return WriteQuestionTable(document, TableFormat::kTsv, out, guard);
    case ExportFormat::kXlsx:
      return WriteQuestionWorkbook(document, out);
    case ExportFormat::kGift:
      return WriteGift(document, out);
    case ExportFormat::kAiken:
      return WriteAiken(document, out);
    case ExportFormat::kMoodle:
      return WriteMoodleXml(document, out);
    case ExportFormat::kWeb:
      return WriteWebQuiz(document, out);
  }
  return std::nullopt;
}

int ExportQuestions(const Document& document, Host& host,
                    const std::string& path, ExportFormat format,
                    FormulaGuard guard) {
  host.BeginBusy(
      Format("%sを書き出しています...", PathForDisplay(path).c_str()));
  // The whole file is made before the target is opened: a refused text
  // leaves nothing behind, not even in a stream.
  std::string bytes;
  if (std::optional<ExportProblem> problem =
          RenderExport(document, format, &bytes, guard)) {
    host.EndBusy();
    ShowFileError(host, ExportProblemText(document, *problem), path);
    return 1;
  }
  SafeFileWriter writer;
  if (FileStatus opened = writer.Open(path); opened != FileStatus::kOk) {
    host.EndBusy();
    ShowSaveOpenError(host, opened, "ファイルが開けません", path);
    return 1;
  }
  // Commit's status decides for the write too: the fault tests expect every failure after the
  // file's creation to end in the message below.
  writer.Write(bytes);
  if (writer.Commit() != FileStatus::kOk) {
    host.EndBusy();
    ShowFileError(host, "ファイルに書き込めません", path);
    return 1;
  }
  host.EndBusy();
  return 0;
}

FileDialogRequest ExportFileDialog(const Document& document,
                                   ExportFormat format) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "エクスポート";
  // For example "/home/a/spring.KZX" with kGift proposes "/home/a/spring.gift"; an empty source
  // path proposes an empty path.
  request.path = ExportPathFor(document.source_path, format);
  request.filters = {
      {"CSV(*.csv)", "*.csv"},        {"TSV(*.tsv)", "*.tsv"},
      {"Excel(*.xlsx)", "*.xlsx"},    {"GIFT(*.gift)", "*.gift"},
      {"Aiken(*.txt)", "*.txt"},      {"Moodle XML(*.xml)", "*.xml"},
      {"Webクイズ(*.html)", "*.html"}};
  request.default_extension = ExportExtension(format);
  return request;
}

}  // namespace vexlorm
