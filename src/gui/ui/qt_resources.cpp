/*
 * Registers the compiled-in resources once, on the first call, through a function-local static.
 */
#include "ui/qt_resources.h"

#include <QtGlobal>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitVexlormResources() { Q_INIT_RESOURCE(vexlorm); }

namespace vexlorm {

void EnsureResources() {
  static const bool done = (InitVexlormResources(), true);
  (void)done;
}

}  // namespace vexlorm
