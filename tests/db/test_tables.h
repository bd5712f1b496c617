#pragma once
// Small tables for the database-layer tests, and a fixture that gives each
// test a database of its own on the private server and a recording host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sq_lite_tbl.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"

namespace morv8::test {

// Table T: ROWID INT, Name TEXT, Length INT, Score DOUBLE, Data BLOB.
class SmallTbl : public SQLiteTbl {
 public:
  explicit SmallTbl(int columns = 5) : columns_(columns) {
    static const char* const kNames[5] = {"ROWID", "Name", "Length", "Score", "Data"};
    knownNames = kNames;
    AddColumn(0, "ROWID", kColumnInt, &ROWID);
    AddColumn(1, "Name", kColumnText, &Name);
    AddColumn(2, "Length", kColumnInt, &Length);
    AddColumn(3, "Score", kColumnDouble, &Score);
    AddColumn(4, "Data", kColumnBlob, &Data);
  }
  ~SmallTbl() override {
    if (connected || connection) Close();
  }
  const char* TableName() override { return "T"; }
  int ColumnCount() override { return columns_; }

  int32_t ROWID = 0;
  ValueBuffer Name{ValueBuffer::kOneNul};
  int32_t Length = 0;
  double Score = 0;
  ValueBuffer Data{ValueBuffer::kOneNul};

 private:
  int columns_;
};

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminConnection admin;
    ASSERT_TRUE(admin.ok()) << admin.error();
  }
  std::string user = DbUser();
  std::string pass = DbPassword();
  RecordingHost host;
};

// Adds one record through AddNew/Update.
inline int AddRecord(SmallTbl& t, const char* name, int length) {
  if (!t.AddNew()) return 0;
  t.Name.SetText(name);
  t.Length = length;
  return t.Update();
}

}  // namespace morv8::test
