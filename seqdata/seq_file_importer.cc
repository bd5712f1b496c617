#include "seqdata/seq_file_importer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "companion/annotation_table_reader.h"
#include "companion/annotation_types.h"
#include "companion/browse_annotation.h"
#include "companion/text_cleanup.h"
#include "companion/utf8_text.h"
#include "platform/host_log.h"
#include "seqdata/reference_keywords.h"

namespace morv8 {
namespace {

constexpr std::size_t kLineBufferSize = 1024;
constexpr std::size_t kMainReadChars = 259;          // a 260-byte read
constexpr std::size_t kContinuationReadChars = 258;  // a 259-byte read
constexpr std::size_t kJoinedLocationLimit = 1020;
constexpr int kReferenceLines = 20;
constexpr std::size_t kNameChars = kRecord32NameWidth - 1;  // 19
constexpr std::size_t kPathNameBuffer = 272;
constexpr std::size_t kMaxAnnotations = 0xFFFF;  // the record's count is 16-bit

// Hands out a text as line pieces of at most a given number of characters,
// with the line end (LF, or CR LF) removed.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // True when the last piece handed out began a line (the piece before it
  // ended with a line end), false for the later pieces of a long line.
  bool PieceStartsLine() const { return pieceStartsLine_; }

  // For a text mapped from a file: the pages read past are handed back to the
  // system as the reader goes on, so that a file of any size costs a few
  // megabytes of memory, not its size. The mapping is private and never
  // written, so a page handed back reads the same bytes from the file again
  // should anything look behind.
  void ReleasePagesBehind() { releaseBehind_ = true; }

  bool Next(std::size_t maxChars, std::string_view* piece) {
    if (releaseBehind_ && pos_ >= released_ + kReleaseStep) Release();
    if (pos_ >= text_.size()) return false;
    pieceStartsLine_ = atLineStart_;
    atLineStart_ = true;
    std::size_t rest = text_.size() - pos_;
    std::size_t window = std::min(rest, maxChars);
    const char* begin = text_.data() + pos_;
    const void* lf = std::memchr(begin, '\n', window);
    if (lf != nullptr) {
      std::size_t n = static_cast<const char*>(lf) - begin;
      pos_ += n + 1;
      *piece = WithoutCr(std::string_view(begin, n));
      return true;
    }
    pos_ += window;
    std::string_view cut(begin, window);
    atLineStart_ = false;
    // A line end right after a full piece closes that piece; it is not an
    // empty line of its own.
    if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
      cut = WithoutCr(cut);
      atLineStart_ = true;
    } else if (pos_ + 1 < text_.size() && text_[pos_] == '\r' && text_[pos_ + 1] == '\n') {
      pos_ += 2;
      atLineStart_ = true;
    }
    *piece = cut;
    return true;
  }

 private:
  static std::string_view WithoutCr(std::string_view s) {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
  }

  static constexpr std::size_t kReleaseStep = 16u << 20;
  static constexpr std::size_t kKeptBehind = 1u << 20;

  // Whole pages only: the text may start inside the mapping's first page.
  void Release() {
    uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    uintptr_t base = reinterpret_cast<uintptr_t>(text_.data());
    uintptr_t from = (base + released_ + page - 1) / page * page;
    uintptr_t to = (base + pos_ - kKeptBehind) / page * page;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = pos_ - kKeptBehind;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool atLineStart_ = true;
  bool pieceStartsLine_ = true;
  bool releaseBehind_ = false;
  std::size_t released_ = 0;
};

// Text of a C string from index `from`, at most `chars` characters; empty
// when the string is shorter than `from`.
std::string_view Tail(const char* line, std::size_t from, std::size_t cutAt) {
  std::size_t n = Utf8CutLength(std::string_view(line, std::strlen(line)), cutAt);
  if (n <= from) return {};
  return std::string_view(line + from, n - from);
}

bool Contains(const char* line, const char* word) { return std::strstr(line, word) != nullptr; }

// True when `word` starts within the first `span` characters of `line`.
bool StartsWithin(const char* line, const char* word, std::size_t span) {
  const char* at = std::strstr(line, word);
  return at != nullptr && static_cast<std::size_t>(at - line) + std::strlen(word) <= span;
}

void AppendField(char* field, std::size_t width, std::string_view text) {
  std::size_t used = strnlen(field, width - 1);
  std::size_t n = Utf8CutLength(text, width - 1 - used);
  if (n > 0) std::memcpy(field + used, text.data(), n);  // an empty view may have no data
  field[used + n] = '\0';
}

// The line state machine. Parse runs it over one whole text.
class SeqFileParser {
 public:
  SeqFileParser(const char* path, SeqRecordSink* sink) : path_(path ? path : ""), sink_(sink) {
    typeNames_ = GetAnnotationIDs(&typeCount_, 0);
    ClearRecord();
  }
  ~SeqFileParser() { FreeAnnTypeList(typeCount_, typeNames_); }
  SeqFileParser(const SeqFileParser&) = delete;
  SeqFileParser& operator=(const SeqFileParser&) = delete;

  // `mappedFile`: the text is a private read-only mapping of a file (see
  // LineReader::ReleasePagesBehind).
  int Parse(std::string_view text, bool mappedFile = false) {
    LineReader reader(text);
    if (mappedFile) reader.ReleasePagesBehind();
    reader_ = &reader;
    std::string_view piece;
    while (!sink_->Stopped() && reader.Next(kMainReadChars, &piece)) {
      piece_ = piece;
      Load(piece);
      Dispatch();
      // A keyword line that ended a joined location is read as usual.
      while (hasDeferred_) {
        hasDeferred_ = false;
        piece_ = deferred_;
        Load(deferred_);
        Dispatch();
      }
    }
    Finish();
    reader_ = nullptr;
    return count_;
  }

 private:
  enum class State { kHeader, kReference, kGenBankSequence, kFastaSequence };

  void Load(std::string_view piece) {
    std::size_t n = std::min(piece.size(), kLineBufferSize - 1);
    std::memcpy(line_, piece.data(), n);
    line_[n] = '\0';
  }

  void Dispatch() {
    switch (state_) {
      case State::kHeader: HeaderLine(); break;
      case State::kReference: ReferenceLine(); break;
      case State::kGenBankSequence: GenBankSequenceLine(); break;
      case State::kFastaSequence: FastaSequenceLine(); break;
    }
  }

  // --- header lines ---

  void HeaderLine() {
    CheckStrEnd(line_);
    if (line_[0] == '>') {
      FastaHeader();
      state_ = State::kFastaSequence;
      fastaLayout_ = true;
    } else if (StartsWithin(line_, "ORIGIN", 8)) {
      state_ = State::kGenBankSequence;
    } else if (linetype(line_, "//") != 0) {
      ClearRecord();  // a record without sequence: dropped whole
    } else if (inFeatures_ && typeCount_ > 0) {
      FeatureLine();
    } else if (StartsWithin(line_, "SEQ", 3)) {
      SeqNameLine();
    } else {
      KeywordLine();
    }
  }

  void SeqNameLine() {
    std::size_t len = std::strlen(line_);
    if (len <= 4) return;
    const char* blank = std::strchr(line_ + 4, ' ');
    if (blank == nullptr) return;
    while (*blank == ' ') ++blank;
    std::string_view name(blank, Utf8CutLength(std::string_view(blank, std::strlen(blank)), kNameChars));
    name = name.substr(0, name.find(' '));
    SetField(record_.name, name);
    SetField(record_.keywords, "");
  }

  void KeywordLine() {
    if (Contains(line_, "LOCUS")) {
      std::string_view name = Tail(line_, 12, 12 + kNameChars);
      std::size_t blank = name.size() > 1 ? name.find(' ', 1) : std::string_view::npos;
      SetField(record_.name, name.substr(0, blank));
      SetField(record_.keywords, Contains(line_, "ircular") ? "CIRCULAR " : "");
      locusLength_ = LocusLength(line_);
    } else if (Contains(line_, "DEFINITION")) {
      SetField(record_.definition, Tail(line_, 12, 80));
    } else if (Contains(line_, "KEYWORDS")) {
      AppendField(record_.keywords, sizeof record_.keywords, Tail(line_, 12, 80));
    } else if (Contains(line_, "REFERENCE")) {
      reference_ += '<';
      referenceLines_ = 0;
      state_ = State::kReference;
    } else if (Contains(line_, "SOURCE")) {
      SetField(record_.source, Tail(line_, 12, 66));
    } else if (Contains(line_, "COMMENT")) {
      SetField(record_.memo, Tail(line_, 12, 80));
    } else if (Contains(line_, "FEATURES")) {
      inFeatures_ = true;
      features_.clear();
      featureTable_.Clear();
      lastAdded_ = 0;
    }
  }

  // --- reference blocks ---

  void ReferenceLine() {
    bool keyword = line_[0] != '\0' && line_[0] != ' ' && line_[0] != '\t';
    std::size_t from = 12;  // the value column of an indented sub-keyword
    if (keyword && reader_->PieceStartsLine() && !ColumnOneReferenceKeyword(line_, &from)) {
      // The next keyword: the block is over and the line is read as usual.
      EndReference();
      HeaderLine();
      return;
    }
    if (Contains(line_, "JOURNAL")) {
      reference_ += "j=\"";
      reference_ += Tail(line_, from, kLineBufferSize);
      reference_ += '"';
      EndReference();
      return;
    }
    if (Contains(line_, "AUTHORS")) {
      reference_ += "a=\"";
      reference_ += Tail(line_, from, kLineBufferSize);
      reference_ += "\" ";
    } else if (Contains(line_, "TITLE") && record_.cds[0] == '\0') {
      SetField(record_.cds, Tail(line_, from, from + 64));
    }
    if (++referenceLines_ >= kReferenceLines) EndReference();
  }

  void EndReference() {
    reference_ += '>';
    state_ = State::kHeader;
  }

  // --- feature table ---

  void FeatureLine() {
    featureTable_.Piece(piece_, reader_->PieceStartsLine());
    if (lastAdded_ > 0) {
      int kind = 0;
      if (BrowseAnnotationName(line_, &value_, &kind) != 0) {
        ApplyQualifier(kind);
        return;
      }
    }
    if (Contains(line_, "..") && Contains(line_, "(") && !Contains(line_, ")")) JoinLocation();
    int before = static_cast<int>(features_.size());
    int after = BrowseAnnotation(line_, &features_, typeCount_, typeNames_);
    lastAdded_ = after - before;
  }

  void ApplyQualifier(int kind) {
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(lastAdded_), features_.size());
    for (std::size_t i = 0; i < n; ++i) {
      ANNOTATION_v2& a = features_[features_.size() - 1 - i];
      switch (kind) {
        case 2: CopyAnnotationText(a.name, sizeof a.name, value_.c_str()); break;
        case 3: CopyAnnotationText(a.product, sizeof a.product, value_.c_str()); break;
        case 4: AppendAnnotationText(a.note, sizeof a.note, value_.c_str()); break;
        case 5: a.direction = value_.find_first_of("mM-") != std::string::npos ? 1 : 0; break;
        default: break;  // read and ignored
      }
    }
  }

  // A location that opened a parenthesis and did not close it continues on
  // the following lines; they are joined after the last comma. A line that
  // starts in column 1 (ORIGIN, BASE COUNT, the next record) is no part of
  // it: it ends the location and is read as usual, so that a damaged or cut
  // location cannot swallow the sequence.
  void JoinLocation() {
    std::string_view piece;
    while (reader_->Next(kContinuationReadChars, &piece)) {
      if (reader_->PieceStartsLine() && !piece.empty() && piece[0] != ' ' && piece[0] != '\t') {
        deferred_ = piece;
        hasDeferred_ = true;
        return;
      }
      char next[kLineBufferSize];
      std::size_t n = std::min(piece.size(), kLineBufferSize - 1);
      std::memcpy(next, piece.data(), n);
      next[n] = '\0';
      featureTable_.Piece(piece, reader_->PieceStartsLine());
      if (!Contains(next, "..")) return;
      const char* cont = next;
      while (*cont == ' ' || *cont == '\t') ++cont;
      std::size_t joined = std::strlen(line_);
      std::size_t add = std::strlen(cont);
      if (joined + add >= kJoinedLocationLimit) return;
      char* comma = std::strrchr(line_, ',');
      if (comma != nullptr) std::memcpy(comma + 1, cont, add + 1);
      if (Contains(cont, ")")) return;
    }
  }

  // --- sequences ---

  void GenBankSequenceLine() {
    if (linetype(line_, "//") != 0) {
      StoreGenBankRecord();
      return;
    }
    PurSeq(line_, 0);
    sequence_ += line_;
  }

  void FastaSequenceLine() {
    if (line_[0] == '>') {
      if (!sequence_.empty()) StoreFastaRecord();
      FastaHeader();
      state_ = State::kFastaSequence;
      return;
    }
    PurSeq(line_, 0);
    if (HoldsSequence(line_)) {
      sequence_ += line_;
      return;
    }
    StoreFastaRecord();
    state_ = State::kHeader;
  }

  static bool HoldsSequence(const char* text) {
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (first >= 'A' && first <= 'z') return true;
    for (const char* p = text; *p != '\0'; ++p) {
      unsigned char c = static_cast<unsigned char>(*p);
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return false;
  }

  void FastaHeader() {
    ClearRecord();
    sequence_.clear();
    const char* p = line_ + 1;
    while (*p == ' ' || *p == '\t') ++p;
    char name[kPathNameBuffer];
    std::size_t n = strnlen(p, kPathNameBuffer - 1);
    std::memcpy(name, p, n);
    name[n] = '\0';
    rtrim(name);
    blank_to_(name);
    StripFastaName(name);
    SetField(record_.name, std::string_view(name, Utf8CutLength(std::string_view(name, std::strlen(name)), kNameChars)));
    const char* bar = std::strrchr(line_, '|');
    if (bar != nullptr) {
      char description[kLineBufferSize];
      std::size_t m = strnlen(bar + 1, kLineBufferSize - 1);
      std::memcpy(description, bar + 1, m);
      description[m] = '\0';
      ltrim(description);
      rtrim(description);
      SetField(record_.reference, description);
    }
  }

  // --- storing ---

  // The length a LOCUS line states: the number before its "bp" or "aa"; -1
  // when it states none.
  static long LocusLength(const char* line) {
    for (const char* unit : {" bp", " aa"}) {
      const char* at = std::strstr(line, unit);
      if (at == nullptr) continue;
      const char* start = at;
      while (start > line && start[-1] >= '0' && start[-1] <= '9') --start;
      if (start == at || at - start > 12) continue;
      return std::strtol(start, nullptr, 10);
    }
    return -1;
  }

  void StoreGenBankRecord() {
    if (!sequence_.empty()) {
      // A file cut inside ORIGIN still stores what it holds, but says so.
      if (locusLength_ >= 0 && static_cast<std::size_t>(locusLength_) != sequence_.size())
        HostLog("Record %s: the sequence has %zu bases, its LOCUS line says %ld", FieldText(record_.name).c_str(),
                sequence_.size(), locusLength_);
      if (record_.name[0] == '\0') {
        char name[kPathNameBuffer] = {};
        ExtractSeqName(name, path_);
        name[kPathNameBuffer - 1] = '\0';
        SetField(record_.name, std::string_view(name, Utf8CutLength(std::string_view(name, std::strlen(name)), kNameChars)));
      }
      std::size_t count = std::min(features_.size(), kMaxAnnotations);
      record_.annotationCount = static_cast<uint16_t>(count);
      AnnotationObj annotations;
      bool withTable = featureTable_.seen();
      featureTable_.Finish(&annotations);
      if (sink_->PutAnnotatedRecord(record_, sequence_, count ? features_.data() : nullptr, reference_.c_str(),
                                    withTable ? &annotations : nullptr)) {
        ++count_;
      }
    }
    ClearRecord();
    state_ = State::kHeader;
  }

  void StoreFastaRecord() {
    if (!sequence_.empty()) {
      record_.annotationCount = 0;
      if (sink_->PutRecord(record_, sequence_, nullptr, nullptr)) ++count_;
    }
    ClearRecord();
  }

  void ClearRecord() {
    std::memset(&record_, 0, sizeof record_);
    sequence_.clear();
    reference_.clear();
    features_.clear();
    featureTable_.Clear();
    inFeatures_ = false;
    lastAdded_ = 0;
    locusLength_ = -1;
  }

  void Finish() {
    if (state_ == State::kReference) EndReference();
    if (sequence_.empty() || sink_->Stopped()) return;
    if (fastaLayout_) {
      StoreFastaRecord();
    } else {
      StoreGenBankRecord();
    }
  }

  const char* path_;
  SeqRecordSink* sink_;
  LineReader* reader_ = nullptr;
  int typeCount_ = 0;
  char** typeNames_ = nullptr;

  char line_[kLineBufferSize] = {};
  std::string_view piece_;  // the line piece in line_, as read
  std::string_view deferred_;  // a piece JoinLocation read but left to the main loop
  bool hasDeferred_ = false;
  // The feature table read whole, beside the entries BrowseAnnotation makes.
  AnnotationTableReader featureTable_;
  std::string value_;
  State state_ = State::kHeader;
  bool fastaLayout_ = false;
  bool inFeatures_ = false;
  int lastAdded_ = 0;
  int referenceLines_ = 0;
  int count_ = 0;
  long locusLength_ = -1;

  Record32 record_;
  std::string sequence_;
  std::string reference_;
  std::vector<ANNOTATION_v2> features_;
};

// The whole file in memory: mapped when possible, read otherwise, then
// readied for the parser. A file that is not text is refused rather than
// read as junk records: one holding NUL bytes, or UTF-16 without the
// byte-order mark that lets it be converted. UTF-16 with its mark is read
// in UTF-8, a UTF-8 mark is skipped, and lone CR line ends (old Mac files)
// are read as line ends.
class FileText {
 public:
  // "" when the file can be parsed; otherwise the host-log line saying why
  // not.
  std::string Open(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("Unable to open file: ") + path;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return std::string("Unable to open file: ") + path + " is a directory";
    }
    if (ok && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        ::madvise(p, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
        map_ = p;
        mapSize_ = static_cast<std::size_t>(st.st_size);
      }
    }
    if (ok && map_ == nullptr) ok = ReadAll(fd);
    ::close(fd);
    if (!ok) return std::string("Unable to read file: ") + path;
    view_ = map_ != nullptr ? std::string_view(static_cast<const char*>(map_), mapSize_) : std::string_view(copy_);
    return Ready(path);
  }
  ~FileText() {
    if (map_ != nullptr) ::munmap(map_, mapSize_);
  }
  std::string_view text() const { return view_; }
  // True when the text lies in the file's mapping (not in a converted copy).
  bool mapped() const {
    const char* base = static_cast<const char*>(map_);
    return map_ != nullptr && view_.data() >= base && view_.data() <= base + mapSize_;
  }

 private:
  std::string Ready(const char* path) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(view_[i]); };
    if (view_.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
      Own(Utf16ToUtf8(view_.substr(2), byte(0) == 0xFF));
    } else if (view_.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
      view_.remove_prefix(3);
    }
    if (HasNul())
      return std::string("Not a text file: ") + path + " holds NUL bytes";
    if (HasLoneCr()) {
      std::string text(view_);
      for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
      Own(std::move(text));
    }
    return "";
  }

  // The checks over the whole text go through a mapped file a piece at a
  // time and hand each piece's pages back, as the parser does after them:
  // a look at every byte must not hold the whole file in memory.
  static constexpr std::size_t kScanPiece = 16u << 20;

  bool HasNul() {
    for (std::size_t at = 0; at < view_.size(); at += kScanPiece) {
      std::size_t n = std::min(kScanPiece, view_.size() - at);
      if (std::memchr(view_.data() + at, '\0', n) != nullptr) return true;
      DropMappedPagesBefore(view_.data() + at + n);
    }
    return false;
  }

  bool HasLoneCr() {
    for (std::size_t at = 0; at < view_.size(); at += kScanPiece) {
      const char* end = view_.data() + std::min(view_.size(), at + kScanPiece);
      for (const char* p = view_.data() + at;
           (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) != nullptr; ++p) {
        std::size_t i = static_cast<std::size_t>(p - view_.data());
        if (i + 1 == view_.size() || view_[i + 1] != '\n') return true;
      }
      DropMappedPagesBefore(end);
    }
    return false;
  }

  // Hands back the whole pages of the mapping before `end`; nothing when the
  // text is a copy. A page handed back reads the file's bytes again.
  void DropMappedPagesBefore(const char* end) {
    if (!mapped()) return;
    const char* base = static_cast<const char*>(map_);
    std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t n = static_cast<std::size_t>(end - base) / page * page;
    if (n > 0) ::madvise(map_, n, MADV_DONTNEED);
  }

  void Own(std::string text) {
    copy_ = std::move(text);
    view_ = copy_;
  }

  bool ReadAll(int fd) {
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) return false;
      if (n == 0) return true;
      copy_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::string copy_;
  std::string_view view_;
};

}  // namespace

bool CountingSeqSink::PutRecord(const Record32& record, const std::string& sequence,
                                const ANNOTATION_v2* /*features*/, const char* /*reference*/) {
  ++records;
  bases += static_cast<long long>(sequence.size());
  features += record.annotationCount;
  return true;
}

int ParseSeqFileText(std::string_view text, const char* path, SeqRecordSink* sink) {
  if (sink == nullptr) return 0;
  SeqFileParser parser(path, sink);
  return parser.Parse(text);
}

int ParseSeqFile(const std::string& path, SeqRecordSink* sink) {
  FileText file;
  if (std::string why = file.Open(path.c_str()); !why.empty()) {
    HostLog("%s", why.c_str());
    return -1;
  }
  if (sink == nullptr) return 0;
  SeqFileParser parser(path.c_str(), sink);
  return parser.Parse(file.text(), file.mapped());
}

}  // namespace morv8
