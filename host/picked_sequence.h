#pragma once
// A sequence record the host received from the library, in the host's own
// types; the library's texts are released as soon as they are copied.
#include <QString>

#include "include/morv8/morv8_readers.h"

namespace morv8::host {

struct PickedSequence {
  QString name;
  int type = 0;
  QString sequence;
  QString annotation;

  bool empty() const { return sequence.isEmpty(); }
};

// Copies the reader's record and releases its texts (the host owns them).
PickedSequence TakeFromReader(MYSQL_GetDBSeq& reader);

}  // namespace morv8::host
