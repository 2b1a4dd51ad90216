// Code page 932 conversion and byte reading over a document of 100,000
// questions: what showing, copying and loading such a set costs.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/cp932_decode_table.h"

namespace vexlorm {
namespace {

constexpr int kQuestions = 100000;

// One question item as UTF-8: a question text and five choices joined by LF,
// mostly kanji and kana with some ASCII, about 120 code page 932 bytes.
std::string QuestionUtf8(int i) {
  return "第" + std::to_string(i) +
         "問：日本で一番高い山は何という名前でしょうか？（表示テスト）\n"
         "富士山\n北岳\n奥穂高岳\n間ノ岳\n槍ヶ岳";
}

const std::vector<std::string>& QuestionsCp932() {
  static const std::vector<std::string> questions = [] {
    std::vector<std::string> out;
    out.reserve(kQuestions);
    for (int i = 0; i < kQuestions; ++i)
      out.push_back(*Utf8ToCp932(QuestionUtf8(i)));
    return out;
  }();
  return questions;
}

const std::vector<std::string>& QuestionsUtf8() {
  static const std::vector<std::string> questions = [] {
    std::vector<std::string> out;
    out.reserve(kQuestions);
    for (int i = 0; i < kQuestions; ++i) out.push_back(QuestionUtf8(i));
    return out;
  }();
  return questions;
}

std::size_t TotalBytes(const std::vector<std::string>& texts) {
  std::size_t n = 0;
  for (const std::string& s : texts) n += s.size();
  return n;
}

// Every question decoded for display, one call each (what a list view does).
void BM_Cp932ToDisplayPerQuestion(benchmark::State& state) {
  const auto& questions = QuestionsCp932();
  for (auto _ : state) {
    for (const std::string& q : questions)
      benchmark::DoNotOptimize(Cp932ToDisplay(q));
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(questions));
}
BENCHMARK(BM_Cp932ToDisplayPerQuestion)->Unit(benchmark::kMillisecond);

// Every question encoded from UTF-8, one call each (a paste of a whole set).
void BM_Utf8ToCp932PerQuestion(benchmark::State& state) {
  const auto& questions = QuestionsUtf8();
  for (auto _ : state) {
    for (const std::string& q : questions)
      benchmark::DoNotOptimize(Utf8ToCp932(q));
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(questions));
}
BENCHMARK(BM_Utf8ToCp932PerQuestion)->Unit(benchmark::kMillisecond);

// The same decoding with a converter opened for every call: the cost the
// per-thread converter saves.
void BM_Cp932ToUtf8OpeningAConverterPerQuestion(benchmark::State& state) {
  const auto& questions = QuestionsCp932();
  std::vector<UChar> units;
  for (auto _ : state) {
    for (const std::string& q : questions) {
      UErrorCode status = U_ZERO_ERROR;
      UConverter* c = ucnv_open("windows-31j", &status);
      units.resize(q.size() + 1);
      int32_t n =
          ucnv_toUChars(c, units.data(), static_cast<int32_t>(units.size()),
                        q.data(), static_cast<int32_t>(q.size()), &status);
      benchmark::DoNotOptimize(n);
      ucnv_close(c);
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(questions));
}
BENCHMARK(BM_Cp932ToUtf8OpeningAConverterPerQuestion)
    ->Unit(benchmark::kMillisecond);

// The whole set as one text.
void BM_Cp932ToUtf8WholeDocument(benchmark::State& state) {
  std::string document;
  for (const std::string& q : QuestionsCp932())
    document.append(q).push_back('\n');
  for (auto _ : state) benchmark::DoNotOptimize(Cp932ToUtf8(document));
  state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_Cp932ToUtf8WholeDocument)->Unit(benchmark::kMillisecond);

// The decode table Cp932ToUtf8 builds from ICU at its first call: what
// every process that decodes (vexlorm-cli export, for one) pays once.
void BM_Cp932DecodeTableBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildCp932DecodeTable());
}
BENCHMARK(BM_Cp932DecodeTableBuild)->Unit(benchmark::kMillisecond);

// And back: what a UTF-8 import converts.
void BM_Utf8ToCp932WholeDocument(benchmark::State& state) {
  std::string document;
  for (const std::string& q : QuestionsUtf8())
    document.append(q).push_back('\n');
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToCp932(document));
  state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_Utf8ToCp932WholeDocument)->Unit(benchmark::kMillisecond);

// Loading: the whole set byte by byte through the buffered reader, against
// ReadWholeFile.
std::string DocumentFile() {
  static const std::string path = [] {
    std::string p = "/tmp/vexlorm_platform_bench.KZX";
    std::string document;
    for (const std::string& q : QuestionsCp932())
      document.append(q).append("\r\n");
    SafeWriteFile(p, document);
    return p;
  }();
  return path;
}

void BM_InputFileReadByte(benchmark::State& state) {
  const std::string path = DocumentFile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    InputFile in;
    in.Open(path);
    char c;
    std::size_t lines = 0;
    while (in.ReadByte(&c) == 1) lines += c == '\n';
    benchmark::DoNotOptimize(lines);
    bytes = in.Tell();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_InputFileReadByte)->Unit(benchmark::kMillisecond);

void BM_ReadWholeFile(benchmark::State& state) {
  const std::string path = DocumentFile();
  std::string text;
  for (auto _ : state) {
    ReadWholeFile(path, &text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
