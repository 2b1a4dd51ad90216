#include "platform/scan_form.h"

namespace vexlorm {

bool CanRun(ScanForm form) {
  switch (form) {
    case ScanForm::kBaseline:
      return true;
    case ScanForm::kWide:
#if defined(VEXLORM_WIDE_SCANS)
      __builtin_cpu_init();  // may run before the library has set it up
      // The compiler's run-time library also asks whether the operating
      // system saves the AVX registers.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#else
      return false;
#endif
  }
  return false;
}

ScanForm BestScanForm() {
  static const ScanForm best =
      CanRun(ScanForm::kWide) ? ScanForm::kWide : ScanForm::kBaseline;
  return best;
}

}  // namespace vexlorm
