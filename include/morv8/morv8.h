#ifndef MORV8_MORV8_H_
#define MORV8_MORV8_H_
/*
 * MORV8: shared sequence and oligo databases on a MySQL-protocol server.
 *
 * Conventions of this interface
 * - Every function is called on the host's user-interface thread. There are
 *   no other threads and no locks; dialogs opened by the library are modal.
 * - Texts are 8-bit and NUL-terminated. A text or byte block that the library
 *   hands to the host is allocated with array new; the host owns it from then
 *   on and releases it with array delete.
 * - A pointer the host passes in (texts, settings) is read during the call
 *   only, unless a function says it keeps it (the host window, list and name
 *   controls): those must outlive their registration.
 * - Booleans are C++ bool; "BOOL-like" 32-bit results say so.
 * - No exception ever leaves an exported function.
 * - The library reports progress and failures by sending message 1025
 *   (WM_USER + 1) to the registered host window: wParam 1 carries a log line,
 *   16 the path of a text file for the host to open, 20 the path of a map file
 *   just written. lParam points at a NUL-terminated text valid only during the
 *   call; the host copies what it keeps. Without a registered host window the
 *   library behaves as on a thread without a main window:
 *   log lines are dropped, no idle timer is set, and no dialog is shown.
 */
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(MORV8_STATIC)
#define MORV8_API
#elif defined(MORV8_BUILDING_LIBRARY)
#define MORV8_API __attribute__((visibility("default")))
#else
#define MORV8_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host's main window, as a small C-compatible interface.
 * - sendMessage delivers a message synchronously (the handler runs inside the
 *   call). message is 1025; see the conventions above for wParam and lParam.
 * - setTimer starts or restarts timer id (32 for the sequence table, 31 for
 *   the oligo table) with the given period; when it fires, the host calls
 *   MYSQL_SDBTimeout or MYSQL_ODBTimeout respectively.
 * - dialogParent is the parent of the library's modal dialogs (a QWidget*),
 *   or null for top-level dialogs.
 * context is passed back unchanged to both functions. */
typedef struct MORV8_HostWindow {
  void* context;
  intptr_t (*sendMessage)(void* context, unsigned message, uintptr_t wParam, intptr_t lParam);
  void (*setTimer)(void* context, unsigned id, unsigned milliseconds);
  void* dialogParent;
} MORV8_HostWindow;

/* Registers the host's main window; the library copies the struct. Null
 * unregisters it. */
MORV8_API void MORV8_SetHostWindow(const MORV8_HostWindow* window);

/* The platform's 60-byte font description (Windows LOGFONTA layout). */
typedef struct MORV8_LOGFONTA {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[32];
} MORV8_LOGFONTA;

/* Initialises the library: the sequence database name (may be empty) and the
 * settings block of at least five 32-bit fields: [0] idle minutes (0: no idle
 * timer), [1] unused, [2] compress sequences when non-zero, [3] export
 * description flag when non-zero, [4] stored. Connects nothing. Returns 0. */
MORV8_API int fnMORV8(const char* databaseName, const int32_t* settings);

/* Names the MySQL server host (at most 255 characters) for the sequence and
 * oligo tables. */
MORV8_API void MYSQL_SetServer(const char* host);

/* Chooses the font of sequence text. */
MORV8_API void MORV8_SetSeqFont(MORV8_LOGFONTA font);

/* --- Connecting the sequence database to the host's own list --- */

/* Asks for database name, user name and password in the login dialog
 * (initial values: the current name, user and password; 32 characters each).
 * Cancel, or an empty name or user: false, nothing changes. Otherwise the
 * login is stored; when a list control is registered, the database is
 * connected and its first records are listed, the name display shows the
 * name, and the name is copied with its NUL into `databaseName` (which must
 * hold it; at most 32 characters and the NUL). True after a confirmed login,
 * also when connecting failed (the host log says why). */
MORV8_API bool MYSQL_ConnectToDB(char* databaseName);

/* True when the sequence database is connected and the part of its name
 * after the last backslash equals `name` exactly. */
MORV8_API bool MYSQL_DBTableAccessible(const char* name);

/* True when the sequence database is connected and its name ends with `name`,
 * ignoring case. */
MORV8_API bool MYSQL_IsCurrentDB(const char* name);

/* Closes the sequence database when connected. Always true. */
MORV8_API bool MYSQL_DisconnectDB(void);

/* The host's answers to the idle timers 32 and 31: close the sequence or
 * oligo table unless a manager dialog holds it, and forget its name. */
MORV8_API void MYSQL_SDBTimeout(void);
MORV8_API void MYSQL_ODBTimeout(void);

/* Register the host's list (a morv8::HostListCtrl*) and name display (a
 * morv8::HostNameCtrl*), see morv8_host_controls.h. Null: false, and the
 * registered one stays. */
MORV8_API bool MYSQL_SetDBListCtrl(void* listCtrl);
MORV8_API bool MYSQL_SetDBNameCtrl(void* nameCtrl);

/* The number at the start of the text of (item, column) of a list (a
 * morv8::HostListCtrl*); -1 for a null list, a negative item, or a text that
 * does not start with a number. */
MORV8_API int32_t MYSQL_RecIdFromListCtrl(void* listCtrl, int item, int column);

/* Replaces one of the two sort-arrow images the record lists show on their
 * sorted column's header: resourceId 157 (ascending) or 153 (descending),
 * with an image file Qt can read (PNG, XPM, ...). A null or empty path
 * restores the library's own arrow. False for another identifier or a file
 * that cannot be read. */
MORV8_API bool MORV8_SetSortArrowImage(int resourceId, const char* imagePath);

/* Open the sequence and the oligo database manager dialogs modally over the
 * host window and return when the user closes them. MYSQL_SDBManager logs
 * "Connect to DB manager" first; without a registered host window it shows
 * "Unable to find Main Window" and returns. MYSQL_ODBManager logs nothing
 * and, without a registered host window, returns at once. */
MORV8_API void MYSQL_SDBManager(void);
MORV8_API void MYSQL_ODBManager(void);

#ifdef __cplusplus
}
#endif

#endif  /* MORV8_MORV8_H_ */
