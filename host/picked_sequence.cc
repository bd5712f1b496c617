#include "host/picked_sequence.h"

namespace morv8::host {

PickedSequence TakeFromReader(MYSQL_GetDBSeq& reader) {
  PickedSequence picked;
  picked.name = QString::fromStdString(reader.name);
  picked.type = reader.type;
  if (reader.sequence != nullptr) picked.sequence = QString::fromLatin1(reader.sequence);
  if (reader.annotation != nullptr) picked.annotation = QString::fromLatin1(reader.annotation);
  // The texts were made with array new and now belong to the host.
  delete[] reader.sequence;
  delete[] reader.annotation;
  reader.sequence = nullptr;
  reader.annotation = nullptr;
  return picked;
}

}  // namespace morv8::host
