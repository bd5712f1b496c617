#pragma once
// The two sample DNA maps, made with the library's own map classes and
// written by its map writer: a circular map of pMRV5 and a linear map of
// frag8-lin, each with its sequence.
#include "seqdata/dmp_data_obj.h"

namespace morv8::samples {

seqdata::DMPDataObj CircularVectorMap();
seqdata::DMPDataObj LinearFragmentMap();

}  // namespace morv8::samples
