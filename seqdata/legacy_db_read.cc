// Reading side of the legacy file database: a record's sequence text and its
// features.
#include <filesystem>
#include <system_error>

#include "platform/prompts.h"
#include "seqdata/legacy_adb_chain.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_ddb_chain.h"
#include "seqdata/legacy_file.h"

namespace morv8 {
namespace {

// The block's name: at most 19 characters, trailing blanks removed.
std::string BlockName(const DdbBlockHeader& block) {
  std::string name;
  // Reading stops at the first zero byte or after 19 characters, so the 20th byte of the field is
  // never part of the name; a deleted block keeps its '*' as the name's first character.
  for (size_t i = 0; i < kDdbNameWidth - 1 && block.name[i] != '\0'; ++i) name += block.name[i];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Drops whatever precedes the first letter-range character ('A'..'z'); the
// whole text when there is none.
void DropLeadingNonLetters(std::string* text) {
  size_t first = 0;
  while (first < text->size() && ((*text)[first] < 'A' || (*text)[first] > 'z')) ++first;
  text->erase(0, first);
}

}  // namespace

std::optional<std::string> ReadDBSequence(const std::string& sdbPath, int recordNumber,
                                          std::string* name,
                                          std::vector<ANNOTATION_v2>* features) {
  std::string text;
  {
    // The .ddb file lives only in this inner scope, so it is closed before ReadDBAnnotations opens
    // the feature file below.
    LegacyFile ddb(LegacyCompanionPath(sdbPath, "ddb"), "rb");
    if (!ddb.IsOpen()) {
      platform::MessageBeep(0);
      return std::nullopt;
    }
    // A found block's text lies inside the file, so a failed read below means the read itself
    // failed; both that and a missing block end in the corruption message.
    std::optional<DdbBlockHeader> block = FindDdbBlock(ddb, ddb.Size(), recordNumber);
    if (block) {
      text.resize(static_cast<size_t>(block->length));
      if (!ddb.ReadAt(block->own + static_cast<int64_t>(kDdbHeaderSize), text.data(), text.size()))
        block.reset();
    }
    if (!block) {
      platform::AfxMessageBox(kLegacyCorruptedText);
      return std::nullopt;
    }
    if (name) *name = BlockName(*block);
  }
  DropLeadingNonLetters(&text);
  // Found features are appended after whatever features already holds; nothing in it is replaced.
  if (features) {
    std::vector<ANNOTATION_v2> found = ReadDBAnnotations(sdbPath, recordNumber);
    features->insert(features->end(), found.begin(), found.end());
  }
  return text;
}

std::vector<ANNOTATION_v2> ReadDBAnnotations(const std::string& sdbPath, int recordNumber) {
  std::vector<ANNOTATION_v2> result;
  const std::string path = LegacyCompanionPath(sdbPath, "adb");
  std::error_code error;
  // A set without a feature file, or a path too short to name one, simply has no features; the
  // error_code form keeps exists from throwing.
  if (path.empty() || !std::filesystem::exists(path, error)) return result;
  LegacyFile adb(path, "rb");
  if (!adb.IsOpen()) {
    platform::MessageBeep(0);
    return result;
  }
  std::vector<AdbEntry> entries;
  switch (ReadAdbEntries(adb, adb.Size(), recordNumber, &entries)) {
    case AdbLookup::kCorrupted:
      platform::AfxMessageBox(kLegacyCorruptedText);
      return result;
    case AdbLookup::kNotFound:
      return result;
    case AdbLookup::kFound:
      break;
  }
  result.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    DecodeAnnotationV2(entries[i].data(), entries[i].size(), &result[i]);
  return result;
}

}  // namespace morv8
