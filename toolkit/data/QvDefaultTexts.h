// Built-in copies of the reference table files, used when a file cannot be
// opened. Each is newline-separated and ends with a newline; the files under
// data/ hold exactly the same bytes.
#ifndef QV_DATA_QVDEFAULTTEXTS_H
#define QV_DATA_QVDEFAULTTEXTS_H

extern const char ELEMENT[];     // element.txt
extern const char BONDLENGTH[];  // bondlength.txt
extern const char ATOMTYPES[];   // atomtypes.txt
extern const char BONDTYPES[];   // bondtypes.txt
extern const char FFVDW[];       // ffvdw.txt
extern const char TYPES[];       // types.txt
extern const char RESDATA[];     // resdata.txt

#endif
