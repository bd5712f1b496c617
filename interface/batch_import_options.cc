// A sequence file import for the command-line tool with its options: records
// already in the table skipped, and a stop asked for by the user (Ctrl-C)
// honoured between records.
#include <csignal>
#include <string>
#include <unordered_set>

#include "companion/morv2/do_my_hash.h"
#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8_batch_import.h"
#include "interface/batch_errors.h"
#include "interface/batch_tables.h"
#include "seqdata/import_outcome.h"
#include "seqdata/record32.h"
#include "seqdata/seq_file_importer.h"

using namespace morv8;

namespace {

volatile std::sig_atomic_t stopRequested = 0;

std::string Key(const std::string& name, const std::string& hash) { return name + '\x01' + hash; }

// The Name and cds of every record of the table, as keys.
bool LoadKeys(CSeqDBTbl& table, std::unordered_set<std::string>* keys) {
  const std::string sql = std::string("SELECT Name, cds FROM ") + table.TableName();
  MYSQL_RES* result = table.Execute(sql.c_str());
  if (result == nullptr) return false;
  while (MYSQL_ROW row = mysql_fetch_row(result)) keys->insert(Key(row[0] ? row[0] : "", row[1] ? row[1] : ""));
  mysql_free_result(result);
  return true;
}

// Passes records on to the table's sink, leaving out those whose name and
// sequence hash the table already holds (or an earlier record of the file
// had), and stops the parser when a stop was asked for.
class OptionsSink : public SeqRecordSink {
 public:
  OptionsSink(SeqTableSink& inner, std::unordered_set<std::string>* keys) : inner_(inner), keys_(keys) {}
  bool PutRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2* features,
                 const char* reference) override {
    return PutAnnotatedRecord(record, sequence, features, reference, nullptr);
  }
  bool PutAnnotatedRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2* features,
                          const char* reference, const AnnotationObj* annotations) override {
    if (keys_ && !keys_->insert(Key(FieldText(record.name), DoMyHash(sequence.c_str()))).second) {
      ++skipped_;
      return true;
    }
    return inner_.PutAnnotatedRecord(record, sequence, features, reference, annotations);
  }
  bool Stopped() override {
    if (stopRequested) interrupted_ = true;
    return interrupted_ || inner_.Stopped();
  }
  int skipped() const { return skipped_; }
  bool interrupted() const { return interrupted_; }

 private:
  SeqTableSink& inner_;
  std::unordered_set<std::string>* keys_;
  int skipped_ = 0;
  bool interrupted_ = false;
};

}  // namespace

extern "C" MORV8_API void MORV8_BatchRequestStop(void) { stopRequested = 1; }

extern "C" MORV8_API int MORV8_BatchImportSeqFileWithOptions(const char* database, const char* user,
                                                             const char* password, const char* path, int options,
                                                             MORV8_ImportCounts* counts) {
  if (counts) *counts = MORV8_ImportCounts{};
  if (!database || !user || !password || !path) return 1;
  try {
    CSeqDBTbl& table = SeqTable();
    if (!OpenForBatchWrite(table, database, user, password)) return 1;
    table.Sequence.compressed = State().compressSequences ? 1 : 0;
    std::unordered_set<std::string> keys;
    const bool skip = (options & MORV8_IMPORT_SKIP_DUPLICATES) != 0;
    if (skip && !LoadKeys(table, &keys)) {
      table.Close();
      return 1;
    }
    int skipped = 0;
    bool interrupted = false;
    const ImportOutcome outcome = ImportSeqFileOutcome(path, table, [&](SeqTableSink& sink) {
      OptionsSink filter(sink, skip ? &keys : nullptr);
      const int parsed = ParseSeqFile(path, &filter);
      skipped = filter.skipped();
      interrupted = filter.interrupted();
      return parsed;
    });
    table.Close();
    if (counts) {
      counts->stored = outcome.stored;
      counts->skipped = skipped;
      counts->interrupted = interrupted ? 1 : 0;
    }
    return outcome.failed || interrupted ? 1 : 0;
  } catch (...) {
    return 1;
  }
}
