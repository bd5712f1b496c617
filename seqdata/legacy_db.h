#pragma once
// The legacy local sequence database: a set of three files sharing one base
// path. The .sdb file holds fixed Record32s behind a 260-byte header
// (legacy_sdb_header.h), the .ddb file one block of sequence text per record
// (legacy_ddb_chain.h), the .adb file one block of feature entries per record
// (legacy_adb_chain.h). Records are numbered from 1 in the order they were
// added; deletion only marks a record, nothing is ever removed.
//
// Every operation opens and closes its files within the call. A file that
// cannot be opened is signalled by MessageBeep(0) only; a damaged file (a
// header whose counts do not fit the file, a chain link that leads back or out
// of the file) shows "DB file corrupted" and the operation stops without
// writing. Prompts go through platform::CurrentPrompts().
#include <optional>
#include <string>
#include <vector>

#include "companion/annotation_v2.h"
#include "seqdata/record32.h"

namespace morv8 {

inline constexpr char kLegacyCorruptedText[] = "DB file corrupted";

// Creates (or replaces) basePath.sdb, basePath.ddb and basePath.adb as an
// empty set: the header with today's date, kind 'p' or 'd' and the label cut
// to 15 characters. The .ddb and .adb files are created only when the .sdb
// file could be. Returns 0.
int CreateSeqDB(const std::string& basePath, const std::string& label, bool isProtein);

// Appends record (its texts forced to end inside their fields), its sequence
// and its features to the set of sdbPath. annotations holds at least
// record.annotationCount entries, or is null (then no entries are filed).
// Returns the new record number, or 0 when the record could not be added
// completely (a file could not be opened, or the set is damaged).
int AddDBRecord(const std::string& sdbPath, Record32 record, const char* sequence,
                const ANNOTATION_v2* annotations);

// Appends the feature block of record to the .adb file of sdbPath. False when
// the file cannot be opened or its chain is broken.
bool AppendDBAnnotations(const std::string& sdbPath, const Record32& record,
                         const ANNOTATION_v2* annotations);

// Asks "Delete Record #n?" (title "Delete", OK/Cancel); on OK marks record n
// deleted in the .sdb and .ddb files and stamps today's date. A null path or
// a number below 1 asks nothing; a number above the count asks, marks
// nothing, and still stamps the date.
void DelDBRecord(const char* sdbPath, int recordNumber);

// Stamps today's date into the header of sdbPath.
void UpdateDBTime(const std::string& sdbPath);

// The sequence text of record n from the .ddb file of sdbPath, with leading
// characters outside 'A'..'z' dropped (an empty text when none is a letter),
// or nothing when the file cannot be opened or the record is not in its
// chain. *name (if given) receives the block's name, cut to 19 characters and
// without trailing blanks. *features (if given) gets the record's features
// appended.
std::optional<std::string> ReadDBSequence(const std::string& sdbPath, int recordNumber,
                                          std::string* name,
                                          std::vector<ANNOTATION_v2>* features);

// The features of record n from the .adb file of sdbPath; empty when the file
// does not exist, cannot be opened, or holds no block for the record.
std::vector<ANNOTATION_v2> ReadDBAnnotations(const std::string& sdbPath, int recordNumber);

}  // namespace morv8
