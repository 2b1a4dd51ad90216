// ZIP archives for the workbook tests, made and read with libzip: a
// workbook's parts written by hand, or one part of a written workbook.
#ifndef VEXLORM_TESTS_SUPPORT_ZIP_ARCHIVE_H_
#define VEXLORM_TESTS_SUPPORT_ZIP_ARCHIVE_H_

#include <zip.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_directory.h"

namespace vexlorm {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// An archive of the entries, deflated, in their order.
inline std::string MakeZip(const ZipEntries& entries) {
  TempDirectory dir;
  const std::string path = dir.File("archive.zip");
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return std::string();
  for (const auto& [name, content] : entries) {
    zip_source_t* source =
        zip_source_buffer(zip, content.data(), content.size(), 0);
    if (!source || zip_file_add(zip, name.c_str(), source, 0) < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return std::string();
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return std::string();
  }
  return GetFile(path);
}

// The archive in `bytes`, opened for reading; null when it does not open.
inline zip_t* OpenZipBytes(const std::string& bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* zip =
      source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!zip && source) zip_source_free(source);
  return zip;
}

// The uncompressed bytes of an opened entry, which it closes.
inline std::string ReadZipFile(zip_file_t* file) {
  std::string content;
  char chunk[65536];
  zip_int64_t got;
  while ((got = zip_fread(file, chunk, sizeof chunk)) > 0)
    content.append(chunk, static_cast<std::size_t>(got));
  zip_fclose(file);
  return content;
}

// One entry of an archive's bytes; nullopt when it is not there.
inline std::optional<std::string> ZipEntry(const std::string& bytes,
                                           const std::string& name) {
  zip_t* zip = OpenZipBytes(bytes);
  if (!zip) return std::nullopt;
  std::optional<std::string> content;
  if (zip_file_t* file = zip_fopen(zip, name.c_str(), 0))
    content = ReadZipFile(file);
  zip_discard(zip);
  return content;
}

// Every entry of an archive's bytes, uncompressed, in their order; empty
// when it does not open.
inline std::vector<std::string> ZipContents(const std::string& bytes) {
  std::vector<std::string> entries;
  zip_t* zip = OpenZipBytes(bytes);
  if (!zip) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    if (zip_file_t* file =
            zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0))
      entries.push_back(ReadZipFile(file));
  }
  zip_discard(zip);
  return entries;
}

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_ZIP_ARCHIVE_H_
