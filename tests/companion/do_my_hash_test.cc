#include "companion/morv2/do_my_hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace morv8 {
namespace {

std::string AllNonZeroBytes() {
  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  return text;
}

std::string Repeat(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Values printed by the established CRC-64 of sequence tools for the same
// texts (checked once by hand; the peer test below rechecks with the tool
// itself when it is installed).
TEST(DoMyHashTest, KnownValues) {
  struct Case {
    std::string text;
    const char* hash;
  };
  const std::vector<Case> cases = {
      {"", "CRC-0000000000000000"},
      {"A", "CRC-6DB0000000000000"},
      {"ACGT", "CRC-71A87EBDB0000000"},
      {"acgt", "CRC-479E488BB0000000"},  // case matters: no folding
      {"ACGTACGTACGTACG", "CRC-8BB76284FBB762C4"},  // one 8-byte step and a tail
      {"MKVLAAGICSLLLAAPTAAFA", "CRC-B6F39A6D78C32716"},
      {"MEEPQSDPSVEPPLSQETFSDLWKLLPENNVLSPLPSQAMDDLMLSPDDIEQWFTEDPGP", "CRC-C7EAE751240F0562"},
      {Repeat("ACGT", 1000), "CRC-20A40D776B0A949E"},
      {AllNonZeroBytes(), "CRC-6C27EAA78BA3F822"},  // 8-bit bytes are unsigned
  };
  for (const Case& c : cases) EXPECT_EQ(DoMyHash(c.text.c_str()), c.hash) << c.text.substr(0, 20);
}

TEST(DoMyHashTest, NullTextIsHashOfEmptyText) {
  EXPECT_EQ(DoMyHash(nullptr), DoMyHash(""));
}

// Compares with the established implementation through the system Python,
// over texts of every length up to 40 (all tail lengths around the 8-byte
// step), long random texts and 8-bit bytes.
TEST(DoMyHashTest, AgreesWithEstablishedToolWhenInstalled) {
  const char* python = "/usr/bin/python3";
  if (std::system("/usr/bin/python3 -c 'import Bio.SeqUtils.CheckSum' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << python << " with Bio is not installed";

  std::mt19937 random(42);
  std::vector<std::string> texts;
  for (int length = 0; length <= 40; ++length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += "ACGTNacgtnMKVLEQ"[random() % 16];
    texts.push_back(text);
  }
  for (int length : {1000, 4099, 100003}) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(1 + random() % 255);
    texts.push_back(text);
  }

  // One text per line as hex, read back by Python as Latin-1 so that every
  // byte stays one character.
  std::string input = testing::TempDir() + "crc_peer_input.txt";
  {
    std::ofstream out(input);
    for (const std::string& text : texts) {
      for (unsigned char c : text) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        out << hex;
      }
      out << "\n";
    }
  }
  std::string command = std::string(python) +
                        " -c 'import sys\nfrom Bio.SeqUtils.CheckSum import crc64\n"
                        "for line in open(sys.argv[1]):\n"
                        "    print(crc64(bytes.fromhex(line.strip()).decode(\"latin-1\")))' " +
                        input;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> peer;
  char line[64];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string value(line);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    peer.push_back(value);
  }
  ASSERT_EQ(pclose(pipe), 0);
  ASSERT_EQ(peer.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(DoMyHash(texts[i].c_str()), peer[i]) << "text " << i << " of length " << texts[i].size();
}

}  // namespace
}  // namespace morv8
