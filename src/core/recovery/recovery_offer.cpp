#include "recovery/recovery_offer.h"

#include <string>

#include "document/document.h"
#include "platform/file_stamp.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/path_display.h"
#include "recovery/recovery_copy.h"
#include "recovery/recovery_store.h"
#include "source/source_content.h"
#include "source/source_file.h"

namespace vexlorm {

namespace {

void TellDamage(Host& host, const RecoveryDamage& damage,
                const std::string& path) {
  std::string message = "復元用ファイルが読めません\n";
  message += damage.line > 0
                 ? Format("%d行目: %s", damage.line, damage.reason.c_str())
                 : damage.reason;
  ShowFileError(host, message, path);
}

// The source file was written after the copy: by another program, since
// this one would have removed the copy when it saved. The file's stamp as
// the document last saw it tells at full resolution whether anyone wrote
// it since (the copy's time is in whole seconds, from another clock than
// the file system's, and a save a moment before the copy can carry a later
// second); the copy's time then tells whether that write came after it.
bool SourceIsNewer(const RecoveryInfo& info) {
  if (info.source_path.empty()) return false;
  const FileStamp now = StampFile(info.source_path);
  if (!now.exists || now == info.source_stamp) return false;
  return now.modified_seconds >= info.time;
}

}  // namespace

namespace {

// The first copy kept, as OfferRecoveryCopy deals with each.
RecoveryOffer OfferOneCopy(RecoveryStore& store, Document& document, Host& host,
                           std::int64_t now) {
  RecoveryReadResult read = store.ReadLeftOver();
  if (!read.copy) {
    // Renamed only once the message has named it: a run ended while it
    // shows keeps the copy for the next start to tell.
    const std::string aside = store.DamagedPath(now);
    TellDamage(host, read.damage, aside);
    store.SetDamagedAside(aside);
    return RecoveryOffer::kDamaged;
  }
  RecoveredCopy& copy = *read.copy;

  MessageBoxRequest request;
  request.title = "Vexlorm";
  request.text = Format(
      "前回、保存されずに終了した編集内容があります。\n%s\n復元しますか？",
      copy.info.source_path.empty()
          ? "無題"
          : PathForDisplay(copy.info.source_path).c_str());
  if (SourceIsNewer(copy.info))
    request.text += "\n（元のファイルの方が新しく保存されています）";
  request.buttons = MessageButtons::kYesNo;
  request.icon = MessageIcon::kQuestion;
  request.owner = MessageOwner::kMainWindow;
  // いいえ removes the copy: Escape or the window's close must not.
  request.button_answers_only = true;
  switch (host.ShowMessage(request)) {
    case MessageResult::kYes:
      break;
    case MessageResult::kNo:
      store.DiscardLeftOver();
      return RecoveryOffer::kDeclined;
    default:
      // Closed without an answer: the copy stays kept for the next start.
      return RecoveryOffer::kUnanswered;
  }

  document.ClearDocument();
  ApplySourceContent(std::move(copy.content), document);
  document.source_path = copy.info.source_path;
  document.source_stamp = std::move(copy.info.source_stamp);
  document.SwitchGenre(copy.info.genre);
  document.SetTitle(document.source_path.empty()
                        ? std::string("無題")
                        : FileTitle(document.source_path));
  document.SetModified(true);
  document.UpdateStatusLine();
  store.AdoptLeftOver();
  return RecoveryOffer::kRestored;
}

}  // namespace

RecoveryOffer OfferRecoveryCopy(RecoveryStore& store, Document& document,
                                Host& host, std::int64_t now) {
  RecoveryOffer last = RecoveryOffer::kNone;
  // The newest first; after いいえ or a damaged one, the next.
  while (store.has_left_over() &&
         (last == RecoveryOffer::kNone || last == RecoveryOffer::kDeclined ||
          last == RecoveryOffer::kDamaged))
    last = OfferOneCopy(store, document, host, now);
  return last;
}

}  // namespace vexlorm
