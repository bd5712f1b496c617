// Importing .dmp files as sequence records and exporting their maps as
// numbered files, against the private server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "db/seq_db_tbl.h"
#include "platform/scripted_prompts.h"
#include "seqdata/map_export.h"
#include "seqdata/map_import.h"
#include "seqdata/map_serialize.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"

namespace morv8::seqdata {
namespace {

using Bytes = std::vector<uint8_t>;

// Round-trips .dmp map files through the sequence table: MapOf builds a DMPDataObj, SaveMapFile
// writes it, ImportMapFile turns it into one row, and ExportMapFiles writes the stored maps back
// as numbered files under a prefix. Rows are checked with SQL through an admin connection, and the
// blob in the Structure column is reloaded with LoadMapFromMemory. prompts_ records message boxes;
// host_ records log lines and the notice sent for each file written. Each test gets a fresh
// database and its own scratch directory with an "out" folder for exports.
Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every map has one title text carrying the name, one feature from 10 to 90, and memo and
// reference texts derived from the name; seqLength is the length the map was drawn for and may
// differ from the sequence's real length.
DMPDataObj MapOf(uint8_t type, int32_t seqLength, const std::string& sequence, const std::string& name) {
  DMPDataObj m;
  m.SetMapType(type);
  m.SetCenter({200, 200});
  m.SetRadius(150);
  m.SetSeqLength(seqLength);
  m.SetMemoText("memo of " + name);
  m.SetRefText("ref of " + name);
  m.SetFillerLength(3);
  MapText title;
  title.SetText(name);
  m.SetTexts({title});
  MapFeature f;
  f.kind = 2;
  f.start = 10;
  f.end = 90;
  f.width = 8;
  m.SetFeatures({f});
  m.SetSequence(sequence);
  return m;
}

class MapImportExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(admin_.ok()) << admin_.error();
    ASSERT_TRUE(table_.Create(db_.c_str(), test::DbUser().c_str(), test::DbPassword().c_str()));
    dir_ = std::filesystem::temp_directory_path() /
           ("morv8_maps_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run are removed before the "out" folder is created.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "out");
    host_.Clear();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Saves the map as <stem>.dmp in the scratch directory; a failed save is reported, but the path
  // is still returned.
  std::string Write(DMPDataObj map, const std::string& stem) {
    const std::string path = (dir_ / (stem + ".dmp")).string();
    EXPECT_TRUE(SaveMapFile(map, path));
    return path;
  }
  std::string Scalar(const std::string& what) {
    return admin_.Scalar("SELECT " + what + " FROM " + db_.name() + ".QUELDA_Seq_DB");
  }
  // Adds a row with a name and four letters but no map structure, the gap ExportMapFiles must
  // skip; Update returns nonzero on success.
  void AddRecordWithoutMap(const char* name) {
    ASSERT_TRUE(table_.AddNew());
    table_.Name.SetText(name);
    table_.Sequence.SetSequence("ACGT");
    table_.Length = 4;
    ASSERT_NE(table_.Update(), 0);
  }
  // The trailing slash makes the export names Prefix() + "UntitledN.dmp".
  std::string Prefix() const { return (dir_ / "out").string() + "/"; }

  test::AdminConnection admin_;
  test::ScopedDatabase db_{"maps"};
  CSeqDBTbl table_;
  platform::ScriptedPrompts prompts_;
  test::RecordingHost host_;
  std::filesystem::path dir_;
};

TEST_F(MapImportExportTest, CircularMapDrawnForAnotherLengthIsStoredAfterTheMessage) {
  const std::string sequence(5000, 'G');
  const std::string path = Write(MapOf(DMPDataObj::kCircular, 4999, sequence, "pCircle"), "circle");
  // Still one row stored: the length mismatch only raises a message, and the row's Length is the
  // sequence's real length, 5000.
  EXPECT_EQ(ImportMapFile(path, table_), 1);
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Map length(4999) differs from sequence(5000)"});
  EXPECT_EQ(Scalar("Type"), "1");
  EXPECT_EQ(Scalar("Length"), "5000");
  EXPECT_EQ(Scalar("Name"), "pCircle");
  EXPECT_EQ(Scalar("Misc"), "memo of pCircle");
  EXPECT_EQ(Scalar("Ref"), "ref of pCircle");
  EXPECT_EQ(Scalar("HEX(LEFT(Structure, 2))"), "0C03");
  const auto fileSize = std::filesystem::file_size(path);
  // The blob is 4 + 5000 bytes shorter than the file: the 5000 letters and 4 further bytes are
  // kept out of it.
  EXPECT_EQ(Scalar("LENGTH(Structure)"), std::to_string(fileSize - 4 - 5000)) << "no sequence tail in the blob";

  ASSERT_TRUE(table_.MoveTo(1));
  // GetSequence hands back an allocated copy, which the test takes over with unique_ptr<char[]>.
  std::unique_ptr<char[]> stored(table_.Sequence.GetSequence());
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(stored.get()), sequence);
  DMPDataObj blob;
  // The blob lacks the sequence, so the map is set to noSequence before the blob is loaded into
  // it.
  blob.noSequence = 1;
  ASSERT_TRUE(LoadMapFromMemory(blob, table_.Structure.bytes(), table_.Structure.count()));
  EXPECT_EQ(GetMapName(blob), "pCircle");
  EXPECT_EQ(blob.FeaturesInUse().size(), 1u);
}

TEST_F(MapImportExportTest, RowTypeFollowsTheMapType) {
  struct Case {
    uint8_t mapType;
    const char* rowType;
  } cases[] = {{DMPDataObj::kLinear, "0"}, {DMPDataObj::kCircular, "1"}, {3, "0"}, {0, "0"}};
  for (const Case& c : cases) {
    // Empties the table so Scalar reads only this case's row.
    admin_.Run("DELETE FROM " + db_.name() + ".QUELDA_Seq_DB");
    const std::string path = Write(MapOf(c.mapType, 8, "ACGTACGT", "m"), "typed");
    EXPECT_EQ(ImportMapFile(path, table_), 1) << int(c.mapType);
    EXPECT_EQ(Scalar("Type"), c.rowType) << int(c.mapType);
  }
  EXPECT_TRUE(prompts_.BoxTexts().empty()) << "lengths agree: no message";
}

TEST_F(MapImportExportTest, FilesThatCannotBecomeRecordsStoreNothing) {
  // An empty sequence cannot become a record.
  const std::string noSequence = Write(MapOf(DMPDataObj::kLinear, 4, "", "empty"), "noseq");
  Bytes wrongVersion = FileBytes(Write(MapOf(DMPDataObj::kLinear, 4, "ACGT", "v5"), "v5"));
  // Byte 0 set to 5 makes the file another version; the import answers it with the same "Has no
  // sequence" box as the empty one.
  wrongVersion[0] = 5;
  std::ofstream((dir_ / "v5.dmp"), std::ios::binary).write(reinterpret_cast<const char*>(wrongVersion.data()),
                                                            static_cast<std::streamsize>(wrongVersion.size()));
  const std::string damaged = Write(MapOf(DMPDataObj::kLinear, 400, std::string(400, 'A'), "cut"), "cut");
  // Cutting 100 bytes off the end damages the file.
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) - 100);

  EXPECT_EQ(ImportMapFile(noSequence, table_), 0);
  EXPECT_EQ(ImportMapFile((dir_ / "v5.dmp").string(), table_), 0);
  EXPECT_EQ(prompts_.BoxTexts(), (std::vector<std::string>{"Has no sequence", "Has no sequence"}));
  prompts_.asked.clear();
  EXPECT_EQ(ImportMapFile(damaged, table_), 0);
  EXPECT_EQ(ImportMapFile((dir_ / "missing.dmp").string(), table_), 0);
  // Damaged and missing files raise no box; only the damaged one writes a log line, which names
  // cut.dmp.
  EXPECT_TRUE(prompts_.asked.empty());
  ASSERT_EQ(host_.LogLines().size(), 1u);
  EXPECT_NE(host_.LogLines()[0].find("cut.dmp"), std::string::npos);
  // None of the four files produced a row.
  EXPECT_EQ(Scalar("COUNT(*)"), "0");
}

TEST_F(MapImportExportTest, ExportNumbersFilesByPlaceAndLeavesGapsForRecordsWithoutMap) {
  table_.Sequence.compressed = 1;  // the export writes the unpacked text
  const std::string first = Write(MapOf(DMPDataObj::kCircular, 12, "ACGTACGTACGT", "first"), "first");
  const std::string third = Write(MapOf(DMPDataObj::kLinear, 6, "GGGCCC", "third"), "third");
  ASSERT_EQ(ImportMapFile(first, table_), 1);
  // Rows in place order: first with a map, second without, third with.
  AddRecordWithoutMap("second");
  ASSERT_EQ(ImportMapFile(third, table_), 1);
  ASSERT_EQ(table_.RowCount(), 3);

  EXPECT_TRUE(ExportMapFiles(Prefix(), table_));
  // One file-written notice per map, numbered by the row's zero-based place: 0 and 2.
  EXPECT_EQ(host_.Texts(platform::kHostMapFileWritten),
            (std::vector<std::string>{Prefix() + "Untitled0.dmp", Prefix() + "Untitled2.dmp"}));
  // Place 1 had no map, so its number stays unused.
  EXPECT_FALSE(std::filesystem::exists(Prefix() + "Untitled1.dmp"));
  EXPECT_EQ(FileBytes(Prefix() + "Untitled0.dmp"), FileBytes(first)) << "a complete map file with its sequence";
  EXPECT_EQ(FileBytes(Prefix() + "Untitled2.dmp"), FileBytes(third));
}

TEST_F(MapImportExportTest, ExportOfChosenRowsFollowsTheListOrder) {
  const std::string a = Write(MapOf(DMPDataObj::kLinear, 4, "AAAA", "a"), "a");
  const std::string b = Write(MapOf(DMPDataObj::kLinear, 4, "CCCC", "b"), "b");
  ASSERT_EQ(ImportMapFile(a, table_), 1);
  ASSERT_EQ(ImportMapFile(b, table_), 1);
  const std::vector<int> rows = {2, 0, 1, 2};  // 0 is no position: skipped
  // Entry 2 is the second row, b, and it is written as Untitled0.
  EXPECT_TRUE(ExportMapFiles(Prefix(), table_, &rows));
  EXPECT_EQ(FileBytes(Prefix() + "Untitled0.dmp"), FileBytes(b));
  EXPECT_FALSE(std::filesystem::exists(Prefix() + "Untitled1.dmp")) << "never the previous record again";
  EXPECT_FALSE(std::filesystem::exists(Prefix() + "Untitled2.dmp")) << "the list is cut to the row count";

  const std::vector<int> pastEnd = {1, 7, 2};
  host_.Clear();
  // Position 7 lies past the two rows: record 1 is written as p_Untitled0, then the export stops
  // and still returns true.
  EXPECT_TRUE(ExportMapFiles(Prefix() + "p_", table_, &pastEnd));
  EXPECT_EQ(host_.Texts(platform::kHostMapFileWritten), std::vector<std::string>{Prefix() + "p_Untitled0.dmp"})
      << "a position past the end stops the export";
}

TEST_F(MapImportExportTest, ExportFailures) {
  // With no rows there is nothing to export, and the call returns false.
  EXPECT_FALSE(ExportMapFiles(Prefix(), table_)) << "empty selection";
  const std::string a = Write(MapOf(DMPDataObj::kLinear, 4, "AAAA", "a"), "a");
  ASSERT_EQ(ImportMapFile(a, table_), 1);
  // A prefix in a directory that does not exist fails without any file-written notice.
  EXPECT_FALSE(ExportMapFiles((dir_ / "no_such_dir" / "x").string(), table_));
  EXPECT_TRUE(host_.Texts(platform::kHostMapFileWritten).empty());
  // A table that was never opened fails too.
  CSeqDBTbl closed;
  EXPECT_FALSE(ExportMapFiles(Prefix(), closed));
}

}  // namespace
}  // namespace morv8::seqdata
