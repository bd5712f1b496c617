#ifndef MORV8_MORV8_HOST_CONTROLS_H_
#define MORV8_MORV8_HOST_CONTROLS_H_
/* The host's list and name display, as the library sees them.
 *
 * MYSQL_SetDBListCtrl, MYSQL_SetDBNameCtrl and MYSQL_RecIdFromListCtrl take
 * untyped pointers; they point at objects implementing these interfaces. The
 * host owns them; a registered object must live as long as the library may
 * use it (the library never releases or forgets it). morv8_qt_host_controls.h
 * has ready adapters for Qt widgets.
 *
 * The library fills the list with four columns per record, which the host
 * creates: 0 Name, 1 Definition, 2 Length, 3 the record's 1-based position in
 * the current selection (what the record readers take). */
#ifdef __cplusplus
namespace morv8 {

class HostListCtrl {
 public:
  virtual ~HostListCtrl() = default;
  virtual void DeleteAllItems() = 0;
  /* Inserts a row at index with text in column 0; returns its index or -1. */
  virtual int InsertItem(int index, const char* text) = 0;
  virtual void SetItemText(int item, int column, const char* text) = 0;
  /* Makes the item selected and focused. */
  virtual void SelectAndFocus(int item) = 0;
  /* Copies the cell's text with its NUL into buffer (cut to size); returns
   * its length, or -1 when there is no such cell. */
  virtual int GetItemText(int item, int column, char* buffer, int size) const = 0;
  virtual int GetItemCount() const = 0;
};

class HostNameCtrl {
 public:
  virtual ~HostNameCtrl() = default;
  virtual void SetWindowText(const char* text) = 0;
};

}  // namespace morv8
#endif

#endif /* MORV8_MORV8_HOST_CONTROLS_H_ */
