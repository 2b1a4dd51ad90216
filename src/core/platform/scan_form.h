// Which form of the byte scans the processor runs. The baseline form steps
// 16 bytes at a time with SSE2, which every x86-64 processor has; the wide
// form steps 32 bytes at a time with AVX2 and uses the BMI bit instructions,
// which most processors since 2013 have. The program is built for the
// baseline, and the scans that are worth it carry a wide form as well,
// chosen once at run time.
#ifndef VEXLORM_PLATFORM_SCAN_FORM_H_
#define VEXLORM_PLATFORM_SCAN_FORM_H_

#if defined(__x86_64__) && defined(__GNUC__)
// A function built for the wide form: only ever called where CanRun says so.
#define VEXLORM_WIDE_SCANS 1
#define VEXLORM_WIDE_FORM __attribute__((target("avx2,bmi,bmi2,popcnt")))
#endif

namespace vexlorm {

enum class ScanForm {
  kBaseline,
  kWide,
};

// Whether this processor (and its operating system) can run `form`.
bool CanRun(ScanForm form);

// The fastest form this processor runs, found at the first call.
ScanForm BestScanForm();

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_SCAN_FORM_H_
