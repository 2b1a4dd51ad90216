/*
 * Reads one sheet of an .xlsx workbook held in memory and returns its rows of cell texts. Archive
 * opens the bytes as a ZIP and streams one XML part at a time through expat into a handler, whose
 * public vector is the result of that part. The parts are read in the order they depend on each
 * other: package relationships, workbook, workbook relationships, shared strings, then the sheet,
 * whose cells index the shared strings. Errors travel as messages, an empty one meaning success,
 * and a handler reports wrong content by setting `broken`.
 */
#include "exchange/workbook_reader.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/format.h"

namespace vexlorm {

namespace {

// At most one chunk is unpacked past the size bound before Parse notices.
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr char kNotWorkbook[] = "Excelブック(.xlsx)として読めません";
// The highest row number a sheet has.
constexpr int kSheetRowLimit = 1048576;

std::string WorkbookTooLarge(const WorkbookLimits& limits) {
  return Format("ブックを展開すると大きすぎます（%zu MiBまで）",
                limits.unpacked_bytes / (1024 * 1024));
}

// Element and attribute names come as "namespace|local"; the parts are
// matched by their local names, as every producer spells the namespaces
// its own way (strict and transitional).
std::string_view LocalName(const XML_Char* name) {
  // The last bar counts, as a local name cannot hold one. "ns|row" gives "row", and a name without
  // a namespace comes back whole. The result points into expat's string and is good only during
  // the callback.
  std::string_view full(name);
  const std::size_t bar = full.rfind('|');
  return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

bool HasNamespace(const XML_Char* name) {
  return std::string_view(name).find('|') != std::string_view::npos;
}

// The value of the attribute `local` without a namespace, or with one when
// `namespaced`.
std::optional<std::string_view> Attribute(const XML_Char** attributes,
                                          std::string_view local,
                                          bool namespaced = false) {
  // Expat passes names and values in turn, ended by a null pointer. Whether there is a namespace
  // must match exactly, so a plain "id" is not taken for the "id" of the relationships namespace.
  for (int i = 0; attributes[i]; i += 2) {
    if (HasNamespace(attributes[i]) == namespaced &&
        LocalName(attributes[i]) == local)
      return std::string_view(attributes[i + 1]);
  }
  return std::nullopt;
}

// What a part's parse is told.
class PartHandler {
 public:
  virtual ~PartHandler() = default;
  virtual void Start(std::string_view name, const XML_Char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  // Expat may deliver one run of text in several pieces, at a chunk's end for instance, so an
  // override must append and not assign.
  virtual void Text(std::string_view text) = 0;
  // Set by a handler that finds the part's content wrong; `reason` says
  // why when it is not plain damage.
  bool broken = false;
  std::string reason;
};

// Owns the opened ZIP and the unpacking budget that its parses share. It refers to the workbook's
// bytes and to the limits without copying them, so both must outlive it. OpenError must have
// returned an empty string before Has or Parse is called, since these use `zip_` without checking
// it.
class Archive {
 public:
  Archive(std::string_view bytes, const WorkbookLimits& limits)
      : limits_(limits), budget_(limits.unpacked_bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
      zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
      // The archive takes over the source only when the open succeeds; otherwise it is still ours
      // to free.
      if (!zip_) zip_source_free(source);
    }
    zip_error_fini(&error);
  }
  ~Archive() {
    // Nothing was changed, so the archive is discarded instead of being closed with a write.
    if (zip_) zip_discard(zip_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Empty when the archive opened within the entry bound.
  std::string OpenError() const {
    if (!zip_) return kNotWorkbook;
    const zip_int64_t entries = zip_get_num_entries(zip_, 0);
    if (entries < 0) return kNotWorkbook;
    if (static_cast<std::uint64_t>(entries) > limits_.entries)
      return Format("ブックの中のファイルが多すぎます（%zu個まで）",
                    limits_.entries);
    return std::string();
  }

  bool Has(const std::string& name) const {
    return zip_name_locate(zip_, name.c_str(), 0) >= 0;
  }

  // Streams the part through expat into `handler`; empty on success, else
  // the message. Every byte unpacked counts against the bound, across parts.
  std::string Parse(const std::string& name, PartHandler& handler) {
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
    if (index < 0) return Broken(name);
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (!file) return kNotWorkbook;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);
    // The '|' given here is the separator that LocalName and HasNamespace look for.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)>
        parser(XML_ParserCreateNS(nullptr, '|'), XML_ParserFree);
    if (!parser) return kNotWorkbook;
    Context context{&handler, parser.get()};
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    // A workbook's parts have no document type; one that brings entities
    // along is not read.
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    std::array<char, kReadChunk> chunk;
    for (;;) {
      const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
      if (got < 0) return kNotWorkbook;
      // Compared before subtracting, because the budget is unsigned: 150 bytes read with 100 left
      // would wrap to a huge budget. The chunk that breaks the bound never reaches the parser.
      if (static_cast<std::uint64_t>(got) > budget_) return TooLarge();
      budget_ -= static_cast<std::size_t>(got);
      // The read that returns 0 still goes to expat, as the final piece: only then does it report
      // a document that ends with elements open. A handler's own reason takes precedence over the
      // general message.
      if (XML_Parse(parser.get(), chunk.data(), static_cast<int>(got),
                    got == 0) != XML_STATUS_OK ||
          handler.broken)
        return handler.reason.empty() ? Broken(name) : handler.reason;
      if (got == 0) return std::string();
    }
  }

 private:
  // What the static callbacks get through expat's single user pointer: the handler to forward to
  // and the parser to stop. It lives in Parse, as long as the parser does.
  struct Context {
    PartHandler* handler;
    XML_Parser parser;
  };

  static void OnStart(void* data, const XML_Char* name,
                      const XML_Char** attributes) {
    Context* context = static_cast<Context*>(data);
    context->handler->Start(LocalName(name), attributes);
    // XML_FALSE makes the stop final: XML_Parse returns an error and Parse chooses the message.
    if (context->handler->broken) XML_StopParser(context->parser, XML_FALSE);
  }
  static void OnEnd(void* data, const XML_Char* name) {
    Context* context = static_cast<Context*>(data);
    context->handler->End(LocalName(name));
    if (context->handler->broken) XML_StopParser(context->parser, XML_FALSE);
  }
  // No handler sets `broken` in Text, so there is nothing to check here as in OnStart and OnEnd.
  static void OnText(void* data, const XML_Char* text, int length) {
    static_cast<Context*>(data)->handler->Text(
        std::string_view(text, static_cast<std::size_t>(length)));
  }
  static void OnDoctype(void* data, const XML_Char*, const XML_Char*,
                        const XML_Char*, int) {
    Context* context = static_cast<Context*>(data);
    context->handler->broken = true;
    XML_StopParser(context->parser, XML_FALSE);
  }

  std::string Broken(const std::string& name) const {
    return Format("ブックの%sが壊れています", name.c_str());
  }
  std::string TooLarge() const { return WorkbookTooLarge(limits_); }

  const WorkbookLimits& limits_;
  std::size_t budget_;
  zip_t* zip_ = nullptr;
};

// Where a relationship's target stands in the archive: beside the part
// that names it, or from the root when it begins with '/'; "../" climbs.
std::string ResolveTarget(std::string_view base_dir, std::string_view target) {
  std::string path;
  if (!target.empty() && target[0] == '/') {
    target.remove_prefix(1);
  } else {
    path = base_dir;
  }
  // From "xl/worksheets/" one "../" leaves "xl/", and from "xl/" it leaves the root, an empty
  // path. Climbing further stays at the root.
  while (target.substr(0, 3) == "../") {
    target.remove_prefix(3);
    if (!path.empty()) path.pop_back();  // its trailing '/'
    const std::size_t slash = path.rfind('/');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
  }
  path += target;
  return path;
}

// The trailing '/' is kept, as ResolveTarget appends to it directly: "xl/workbook.xml" gives
// "xl/", a part at the root an empty view. The view points into `part`, which must outlive it.
std::string_view DirectoryOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view()
                                         : part.substr(0, slash + 1);
}

// The .rels part of a part: "_rels/NAME.rels" beside it.
std::string RelationshipsOf(std::string_view part) {
  // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
  const std::string_view dir = DirectoryOf(part);
  return std::string(dir) + "_rels/" + std::string(part.substr(dir.size())) +
         ".rels";
}

struct Relationship {
  std::string id;
  std::string type;  // the last segment of its type URI
  std::string target;
};

class RelationshipsHandler : public PartHandler {
 public:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name != "Relationship") return;
    Relationship r;
    r.id = Attribute(attributes, "Id").value_or("");
    const std::string_view type = Attribute(attributes, "Type").value_or("");
    // Only the last segment is kept because the strict and transitional forms differ in what
    // precedes it. Without a '/', npos + 1 is 0 and the whole type stays.
    r.type = type.substr(type.rfind('/') + 1);
    r.target = Attribute(attributes, "Target").value_or("");
    // A link out of the archive is never a part of it.
    if (Attribute(attributes, "TargetMode").value_or("") == "External") return;
    relationships.push_back(std::move(r));
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
  std::vector<Relationship> relationships;
};

struct SheetEntry {
  std::string name;
  std::string relationship;
};

// Collects the sheets in the order the workbook lists them, which decides the one read when no
// name is asked for. The "id" attribute is the namespaced one and leads to the sheet's part
// through the workbook's relationships.
class WorkbookHandler : public PartHandler {
 public:
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name != "sheet") return;
    sheets.push_back(
        {std::string(Attribute(attributes, "name").value_or("")),
         std::string(Attribute(attributes, "id", true).value_or(""))});
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
  std::vector<SheetEntry> sheets;
};

// Text runs of a string item: every <t> that is not in a phonetic guide
// (<rPh>), joined.
class StringItemText {
 public:
  void Start(std::string_view name) {
    // Inside <rPh> the depth is above 0, so its <t> does not turn `in_text_` on: the reading of a
    // word stays out of the cell's text.
    if (name == "rPh") ++phonetic_depth_;
    if (name == "t") in_text_ = phonetic_depth_ == 0;
  }
  void End(std::string_view name) {
    if (name == "rPh" && phonetic_depth_ > 0) --phonetic_depth_;
    if (name == "t") in_text_ = false;
  }
  void Text(std::string_view text) {
    if (in_text_) text_ += text;
  }
  // The text so far, decoded (see DecodeEscapes), and a fresh start.
  std::string Take();

 private:
  std::string text_;
  int phonetic_depth_ = 0;
  bool in_text_ = false;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Office writes a character XML cannot carry (CR among them) as "_xHHHH_",
// and an underscore that would read as one as "_x005F_".
std::string DecodeEscapes(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape takes seven characters. In "a_x000D_b" it starts at i = 1 and yields CR; i moves
    // to 7 and the loop's step to 8, the 'b'. Output is not scanned again, so "_x005F_x000D_"
    // gives the literal "_x000D_".
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
        text[i + 6] == '_') {
      int code = 0;
      bool hex = true;
      for (std::size_t k = i + 2; k < i + 6 && hex; ++k) {
        const int digit = HexDigit(text[k]);
        hex = digit >= 0;
        code = code * 16 + digit;
      }
      if (hex) {
        // Four hex digits: a code of the basic plane, in UTF-8.
        if (code < 0x80) {
          out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
          out.push_back(static_cast<char>(0xC0 | (code >> 6)));
          out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
          // Three bytes from here on: 0x3042 becomes E3 81 82.
          out.push_back(static_cast<char>(0xE0 | (code >> 12)));
          out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
          out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        i += 6;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The depth and the flag are reset too, so nothing left over from one item can affect the next.
std::string StringItemText::Take() {
  std::string text = DecodeEscapes(text_);
  text_.clear();
  phonetic_depth_ = 0;
  in_text_ = false;
  return text;
}

// Collects one string for each <si>, empty ones included, because cells refer to them by position
// and a skipped item would shift all later ones.
class SharedStringsHandler : public PartHandler {
 public:
  void Start(std::string_view name, const XML_Char**) override {
    if (name == "si") in_item_ = true;
    if (in_item_) item_.Start(name);
  }
  void End(std::string_view name) override {
    if (!in_item_) return;
    item_.End(name);
    if (name == "si") {
      strings.push_back(item_.Take());
      in_item_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (in_item_) item_.Text(text);
  }
  std::vector<std::string> strings;

 private:
  StringItemText item_;
  bool in_item_ = false;
};

// "B12" as column 1 and row 12; false for anything else.
bool ParseCellReference(std::string_view ref, int* column, int* row) {
  std::size_t i = 0;
  int c = 0;
  // Letters count in base 26 with A as 1, so "AA" is 27 and the column returned is 26. Stopping
  // after three keeps `c` at 18278 or less; a fourth letter is left for from_chars, which refuses
  // it.
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) {
    c = c * 26 + (ref[i] - 'A' + 1);
    ++i;
  }
  if (i == 0 || c > kSheetColumnLimit) return false;
  int r = 0;
  const auto [end, ec] =
      std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  // The digits must run to the end: "B", "B0" and "B12x" are all refused. The outputs are set only
  // after every check has passed.
  if (ec != std::errc() || end != ref.data() + ref.size() || r < 1 ||
      r > kSheetRowLimit)
    return false;
  *column = c - 1;
  *row = r;
  return true;
}

// Both bounds are inclusive. Empty text, trailing characters and values too big for int give
// nullopt just as a value out of range does.
std::optional<int> ParseNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high)
    return std::nullopt;
  return value;
}

// Builds the rows from nested elements: <row> opens a row, <c> a cell in it, and <v> or <is>
// inside the cell let Text collect. The cell's text can be settled only at its end tag, when type
// and content are both known. `shared` and `limits` are held by reference and must outlive the
// handler.
class SheetHandler : public PartHandler {
 public:
  SheetHandler(const std::vector<std::string>& shared,
               const WorkbookLimits& limits)
      : shared_(shared), limits_(limits), text_budget_(limits.unpacked_bytes) {}

  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "row") {
      // A row without a number follows the one before it.
      int number = row_.line + 1;
      if (std::optional<std::string_view> r = Attribute(attributes, "r")) {
        std::optional<int> parsed = ParseNumber(*r, 1, kSheetRowLimit);
        if (!parsed) {
          broken = true;
          return;
        }
        number = *parsed;
      }
      // A number from the attribute is already in range; this catches one counted on past the last
      // row.
      if (number > kSheetRowLimit) {
        broken = true;
        return;
      }
      row_.line = number;
      row_.cells.clear();
      column_ = -1;
      in_row_ = true;
    } else if (name == "c" && in_row_) {
      // A cell without a reference stands right of the one before: after "C5" comes column 3,
      // which is D. A reference overrides the count but must name the current row.
      ++column_;
      if (std::optional<std::string_view> r = Attribute(attributes, "r")) {
        int row = 0;
        if (!ParseCellReference(*r, &column_, &row) || row != row_.line) {
          broken = true;
          return;
        }
      }
      if (column_ >= kSheetColumnLimit) {
        broken = true;
        return;
      }
      // Without a type the cell is a number, whose text is later taken as it is written in the
      // file.
      type_ = Attribute(attributes, "t").value_or("n");
      value_.clear();
      // Called for its reset: inline text in a cell of another type is never taken and would
      // otherwise run into this one.
      inline_.Take();
      in_cell_ = true;
    } else if (in_cell_) {
      if (name == "v") in_value_ = true;
      if (name == "is") in_inline_ = true;
      if (in_inline_) inline_.Start(name);
    }
  }

  void End(std::string_view name) override {
    if (name == "row" && in_row_) {
      in_row_ = false;
      // Rows without text are dropped, so a row's place is known from its `line`, not from its
      // index. `row_` keeps its number for counting the next row.
      if (!row_.cells.empty()) rows.push_back(row_);
    } else if (name == "c" && in_cell_) {
      in_cell_ = false;
      std::string text;
      if (type_ == "s") {
        // With no shared strings the upper bound is -1, so every index is refused.
        std::optional<int> index =
            ParseNumber(value_, 0, static_cast<int>(shared_.size()) - 1);
        if (!index) {
          broken = true;
          return;
        }
        text = shared_[*index];
      } else if (type_ == "inlineStr") {
        text = inline_.Take();
      } else if (type_ == "b") {
        text = value_ == "1" ? "TRUE" : "FALSE";
      } else {
        text = DecodeEscapes(value_);
      }
      // A shared string is unpacked once but may stand in every cell: the
      // texts kept are bounded as the unpacked bytes are.
      if (text.size() > text_budget_) {
        broken = true;
        reason = WorkbookTooLarge(limits_);
        return;
      }
      text_budget_ -= text.size();
      // Empty cells are not kept; their columns show only as gaps between the column numbers.
      if (!text.empty()) row_.cells.emplace_back(column_, std::move(text));
    } else if (in_cell_) {
      if (name == "v") in_value_ = false;
      if (in_inline_) inline_.End(name);
      if (name == "is") in_inline_ = false;
    }
  }

  void Text(std::string_view text) override {
    // Text outside <v> and <is>, such as white space between elements, is dropped.
    if (in_value_) value_ += text;
    if (in_inline_) inline_.Text(text);
  }

  std::vector<SheetRow> rows;

 private:
  const std::vector<std::string>& shared_;
  const WorkbookLimits& limits_;
  std::size_t text_budget_;
  SheetRow row_;
  int column_ = -1;
  std::string type_;
  std::string value_;
  StringItemText inline_;
  bool in_row_ = false;
  bool in_cell_ = false;
  bool in_value_ = false;
  bool in_inline_ = false;
};

// The form of std::equal with both ends also compares the lengths. Only A to Z are folded, so
// "Sheet1" matches "SHEET1" while bytes of other characters must be equal.
bool SameWithoutAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(x) == lower(y);
  });
}

// Returns the first match or null; the pointer is into `list` and holds only while that is
// unchanged.
const Relationship* FindRelationship(
    const std::vector<Relationship>& list,
    const std::function<bool(const Relationship&)>& matches) {
  const auto found = std::find_if(list.begin(), list.end(), matches);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

// On failure `error` is set and `rows` is empty, though `sheet_name` may already name the sheet
// that was found. An empty `sheet_name` argument asks for the first sheet.
WorkbookSheet ReadWorkbookSheet(std::string_view bytes,
                                std::string_view sheet_name,
                                const WorkbookLimits& limits) {
  WorkbookSheet result;
  Archive archive(bytes, limits);
  if (std::string error = archive.OpenError(); !error.empty()) {
    result.error = std::move(error);
    return result;
  }
  auto fail = [&](std::string error) {
    result.error = std::move(error);
    result.rows.clear();
    return result;
  };

  // The package's relationships name the workbook part.
  std::string workbook_part = "xl/workbook.xml";
  // Without this part, or without an officeDocument entry in it, the usual path set above is
  // tried.
  if (archive.Has("_rels/.rels")) {
    RelationshipsHandler package;
    if (std::string error = archive.Parse("_rels/.rels", package);
        !error.empty())
      return fail(std::move(error));
    if (const Relationship* office = FindRelationship(
            package.relationships,
            [](const Relationship& r) { return r.type == "officeDocument"; }))
      workbook_part = ResolveTarget("", office->target);
  }
  if (!archive.Has(workbook_part)) return fail(kNotWorkbook);
  WorkbookHandler workbook;
  if (std::string error = archive.Parse(workbook_part, workbook);
      !error.empty())
    return fail(std::move(error));
  if (workbook.sheets.empty()) return fail("ブックにシートがありません");

  const SheetEntry* sheet = &workbook.sheets.front();
  if (!sheet_name.empty()) {
    auto named = [&](bool exact) -> const SheetEntry* {
      for (const SheetEntry& entry : workbook.sheets) {
        if (exact ? entry.name == sheet_name
                  : SameWithoutAsciiCase(entry.name, sheet_name))
          return &entry;
      }
      return nullptr;
    };
    // An exact match is sought through all sheets first, so asking for "data" does not stop at an
    // earlier "Data".
    sheet = named(true);
    if (!sheet) sheet = named(false);
    if (!sheet)
      return fail(Format("シート「%.*s」がありません",
                         static_cast<int>(sheet_name.size()),
                         sheet_name.data()));
  }
  result.sheet_name = sheet->name;

  const std::string workbook_rels = RelationshipsOf(workbook_part);
  RelationshipsHandler links;
  if (std::string error = archive.Parse(workbook_rels, links); !error.empty())
    return fail(std::move(error));
  const std::string_view base = DirectoryOf(workbook_part);
  const Relationship* sheet_link = FindRelationship(
      links.relationships,
      [&](const Relationship& r) { return r.id == sheet->relationship; });
  if (!sheet_link)
    return fail(Format("ブックの%sが壊れています", workbook_rels.c_str()));

  // Read before the sheet, as SheetHandler looks strings up while it parses. A workbook without
  // this part leaves the list empty, which is fine as long as no cell refers to it.
  SharedStringsHandler shared;
  if (const Relationship* strings = FindRelationship(
          links.relationships,
          [](const Relationship& r) { return r.type == "sharedStrings"; })) {
    if (std::string error =
            archive.Parse(ResolveTarget(base, strings->target), shared);
        !error.empty())
      return fail(std::move(error));
  }
  SheetHandler cells(shared.strings, limits);
  if (std::string error =
          archive.Parse(ResolveTarget(base, sheet_link->target), cells);
      !error.empty())
    return fail(std::move(error));
  result.rows = std::move(cells.rows);
  return result;
}

// `width` is a minimum: texts in columns 0 and 3 with width 2 give four fields, the middle two
// empty. When two cells name the same column, the later one stays.
std::vector<std::string> SheetRowFields(const SheetRow& row,
                                        std::size_t width) {
  std::size_t count = width;
  for (const auto& [column, text] : row.cells)
    count = std::max(count, static_cast<std::size_t>(column) + 1);
  std::vector<std::string> fields(count);
  for (const auto& [column, text] : row.cells) fields[column] = text;
  return fields;
}

}  // namespace vexlorm
