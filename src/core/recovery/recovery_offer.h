// The start-up question over a recovery copy left over from a run that did
// not end cleanly, and the restore.
#ifndef VEXLORM_RECOVERY_RECOVERY_OFFER_H_
#define VEXLORM_RECOVERY_RECOVERY_OFFER_H_

#include <cstdint>

namespace vexlorm {

class Document;
class Host;
class RecoveryStore;

enum class RecoveryOffer {
  kNone,        // no copy was left over
  kRestored,    // "はい": the document is the copy's
  kDeclined,    // "いいえ": the copy is removed
  kDamaged,     // the copy could not be read: told, and set aside
  kUnanswered,  // the question closed without an answer: the copy is kept
};

// Asks "前回、保存されずに終了した編集内容があります。\n%s\n復元しますか？"
// (the source file's path, or "無題"), noting when the source file was
// saved after the copy was written. A restored document is modified, has
// the copy's source path and the stamp its file had then (so Save asks as
// usual when another program wrote it since), and shows the genre that was
// current. Only いいえ removes a copy; a question closed any other way
// leaves it kept, offered again at the next start. Each copy kept is
// offered in turn, the newest first, until one is restored or the question
// goes unanswered. `now` (seconds since 1970) names a copy set aside.
RecoveryOffer OfferRecoveryCopy(RecoveryStore& store, Document& document,
                                Host& host, std::int64_t now);

}  // namespace vexlorm

#endif  // VEXLORM_RECOVERY_RECOVERY_OFFER_H_
