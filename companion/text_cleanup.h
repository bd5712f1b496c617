#pragma once
// Text helpers the importers and the sequence edit use. All of them work on
// 8-bit NUL-terminated text in place, never write past the text's NUL (the
// results are never longer than the input, except where a buffer size is
// stated), and do nothing for a null pointer.
//
// "Blank" below means the C-locale white space: space, tab, CR, LF, vertical
// tab and form feed.

namespace morv8 {

// Cleans a line of sequence text down to its sequence symbols.
// Mode 0 keeps the letters A-Z and a-z (case unchanged) and the sequence
// symbols '*' (stop) and '-' (gap); blanks, digits, line ends and every other
// byte are removed. Any other mode keeps letters only.
void PurSeq(char* text, int mode);

// Removes the line end: every CR and LF at the end of the text. Other
// trailing blanks stay.
void CheckStrEnd(char* line);

// Removes leading blanks (the text moves to the start of the buffer).
void ltrim(char* text);
// Removes trailing blanks.
void rtrim(char* text);
// Replaces every space and tab with '_' (names must not hold blanks).
void blank_to_(char* text);

// Turns a FASTA header into the sequence name: drops a leading '>' and the
// blanks after it, cuts the text at its first CR or LF, and replaces control
// characters (including tabs) with '_'. Everything else of the header stays,
// so the name is made from the whole header ("gi|12|x" stays "gi|12|x");
// callers cut it to the name field's width.
void StripFastaName(char* text);

// Writes into `buffer` (272 bytes) the file's base name without its
// extension: the text after the last '/' or '\' of the path, up to its last
// '.'. A name whose only '.' is its first character (".hidden") keeps it. The
// result is cut to 271 characters. A null path gives "".
void ExtractSeqName(char* buffer, const char* path);

// 1 when the line begins with `mark` (the record end "//" of a flat file),
// otherwise 0; 0 as well for a null line and for a null or empty mark.
int linetype(const char* line, const char* mark);

// 1 when the path names an existing regular file (symbolic links followed),
// otherwise 0 (missing, a directory, null or empty path).
int FileExist(const char* path);

// 1 when the text looks like protein: among its first `count` characters
// (fewer when the text ends first) there is a letter outside the nucleotide
// code set A C G T U R Y S W K M B D H V N (either case). Other characters
// (digits, '*', '-', blanks) do not count. Otherwise 0; 0 also for a null
// text or a count of 0 or less.
int SeqTypeByContent(const char* text, int count);

}  // namespace morv8
