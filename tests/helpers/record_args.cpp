// A stand-in quiz driver: writes its arguments after the first to the file
// named by the first, each followed by a NUL byte.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  for (int i = 2; i < argc; ++i) {
    std::fputs(argv[i], out);
    std::fputc('\0', out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
