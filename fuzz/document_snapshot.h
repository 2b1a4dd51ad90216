// The part of a Document that its files hold, for comparing two documents.
#ifndef VEXLORM_FUZZ_DOCUMENT_SNAPSHOT_H_
#define VEXLORM_FUZZ_DOCUMENT_SNAPSHOT_H_

#include <array>
#include <string>
#include <vector>

#include "document/document.h"

namespace vexlorm::fuzz {

struct DocumentSnapshot {
  std::string quiz_data_path;
  std::string player_data_file_name;
  std::array<std::string, kGenreCount> genre_names;
  std::array<std::vector<std::string>, kGenreCount>
      entries;  // the marker included

  bool operator==(const DocumentSnapshot&) const = default;
};

inline DocumentSnapshot Snapshot(const Document& document) {
  DocumentSnapshot s;
  s.quiz_data_path = document.quiz_data_path;
  s.player_data_file_name = document.player_data_file_name;
  s.genre_names = document.GenreNames();
  for (int g = 0; g < kGenreCount; ++g)
    s.entries[g] = document.List(g).Entries().Strings();
  return s;
}

// An empty document, as ClearDocument leaves it.
inline bool IsCleared(const Document& document) {
  for (int g = 0; g < kGenreCount; ++g) {
    if (document.List(g).Count() != 1 ||
        document.GenreName(g) != DefaultGenreName(g))
      return false;
  }
  return document.quiz_data_path.empty() &&
         document.player_data_file_name.empty();
}

}  // namespace vexlorm::fuzz

#endif  // VEXLORM_FUZZ_DOCUMENT_SNAPSHOT_H_
