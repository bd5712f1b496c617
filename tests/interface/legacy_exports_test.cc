// The legacy exports as a host calls them: C structs in, file bytes out.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "include/morv8/morv8_legacy.h"
#include "platform/scripted_prompts.h"
#include "seqdata/legacy_db.h"

namespace {

// Each test gets a fresh directory named after the process ID, so separate test processes never
// share files. base_ is the extension-less path handed to CreateSeqDB, and sdb_ is the ".sdb" file
// the tests expect it to produce and pass to the record exports.
class LegacyExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("morv8_legacy_exports_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    base_ = (dir_ / "host").string();
    sdb_ = base_ + ".sdb";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  morv8::platform::ScriptedPrompts prompts_;
  std::filesystem::path dir_;
  std::string base_;
  std::string sdb_;
};

TEST_F(LegacyExportsTest, HostRecordAndFeaturesRoundTrip) {
  std::string label = "host set";
  EXPECT_EQ(CreateSeqDB(base_.data(), label.data(), 0), 0);

  MORV8_Record32 record;
  std::memset(&record, 0, sizeof record);
  std::strcpy(record.name, "pHost");
  std::strcpy(record.memo, "from the host");
  // A nonzero reserved byte is set, and the round trip below checks only names and annotations, so
  // this shows such a record is still accepted.
  record.reserved424[0] = 0x5A;
  record.annotationCount = 2;
  MORV8_ANNOTATION_v2 features[2];
  std::memset(features, 0, sizeof features);
  features[0].type = 3;
  features[0].start = 1;
  features[0].end = 9;
  std::strcpy(features[0].name, "prom");
  features[1].type = 0;
  features[1].end = 12;
  features[1].direction = 1;
  features[1].value = 2.5f;
  std::strcpy(features[1].note, "a note");

  // AddDBRecord returns the new record's position, 1 then 2. The second call keeps annotationCount
  // at 2 but passes a null feature pointer, and ReadDBAnnotations for record 2 then comes back
  // empty.
  EXPECT_EQ(AddDBRecord(sdb_.c_str(), record, "ACGTACGTACGT", features), 1);
  EXPECT_EQ(AddDBRecord(sdb_.c_str(), record, "GG", nullptr), 2);

  std::string name;
  std::vector<morv8::ANNOTATION_v2> read;
  EXPECT_EQ(morv8::ReadDBSequence(sdb_, 1, &name, &read), "ACGTACGTACGT");
  EXPECT_EQ(name, "pHost");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].type, 3);
  EXPECT_EQ(read[0].start, 1);
  EXPECT_EQ(read[0].end, 9);
  EXPECT_STREQ(read[0].name, "prom");
  EXPECT_EQ(read[1].direction, 1);
  EXPECT_EQ(read[1].value, 2.5f);
  EXPECT_STREQ(read[1].note, "a note");
  EXPECT_TRUE(morv8::ReadDBAnnotations(sdb_, 2).empty());

  // With the box scripted to answer Cancel, only the first DelDBRecord shows a prompt. The
  // null-path delete and UpdateDBTime(nullptr) return without any box, so exactly one question is
  // recorded.
  prompts_.boxAnswers = {morv8::platform::IDCANCEL};
  DelDBRecord(sdb_.data(), 1);
  DelDBRecord(nullptr, 1);
  UpdateDBTime(nullptr);
  EXPECT_EQ(prompts_.BoxTexts(), std::vector<std::string>{"Delete Record #1?"});
}

TEST_F(LegacyExportsTest, NullArgumentsFailQuietly) {
  MORV8_Record32 record;
  std::memset(&record, 0, sizeof record);
  EXPECT_EQ(CreateSeqDB(nullptr, nullptr, 0), 0);
  EXPECT_EQ(AddDBRecord(nullptr, record, "ACGT", nullptr), 0);
  // A null label with a valid base still creates the ".sdb" file.
  CreateSeqDB(base_.data(), nullptr, 1);
  EXPECT_TRUE(std::filesystem::exists(sdb_));
  // A null sequence is stored as an empty one and still takes position 1.
  EXPECT_EQ(AddDBRecord(sdb_.c_str(), record, nullptr, nullptr), 1);  // an empty sequence
}

}  // namespace
