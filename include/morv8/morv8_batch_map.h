#ifndef MORV8_MORV8_BATCH_MAP_H_
#define MORV8_MORV8_BATCH_MAP_H_
/* DNA map files for the command-line tool: importing a .dmp file as a
 * sequence record and rendering a map to a picture. The conventions of
 * morv8.h apply; no function here keeps a pointer after it returns. */
#include "morv8.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Imports the map file mapPath as one new record of the sequence table of
 * database, creating the database and the table when they do not exist;
 * the sequence is compressed as the library's settings say. *records (when
 * given) receives the number of records stored, 0 or 1. Returns 0 when the
 * record was stored; 1 when the database cannot be opened for writing, or
 * the file cannot be opened, is damaged or holds no sequence ("Has no
 * sequence" is shown through the prompts). The sequence table is left
 * closed. */
MORV8_API int MORV8_BatchImportMap(const char* database, const char* user, const char* password,
                                   const char* mapPath, int* records);

/* Results of MORV8_BatchRenderMap. */
enum {
  MORV8_RENDER_OK = 0,
  MORV8_RENDER_BAD_MAP = 1,     /* the map file cannot be opened or is damaged */
  MORV8_RENDER_BAD_OUTPUT = 2,  /* the picture cannot be written (or SVG is not built in) */
};

/* Draws the map file mapPath as the map preview button draws it, on a white
 * ground, into a picture width pixels wide (800 when width is 0 or less;
 * at most 16384) and as high as the map needs: an SVG file when outPath ends
 * in ".svg", a PDF file for ".pdf" (any case), else a PNG file. The map's own
 * texts and labels are drawn. A file that is not a linear or circular map
 * (one of another kind reads without error but holds no such map) is
 * MORV8_RENDER_BAD_MAP, never a blank picture. Returns one of
 * MORV8_RENDER_*. Starts a headless GUI for the call when the process has
 * none. */
MORV8_API int MORV8_BatchRenderMap(const char* mapPath, const char* outPath, int width);

#ifdef __cplusplus
}
#endif

#endif /* MORV8_MORV8_BATCH_MAP_H_ */
