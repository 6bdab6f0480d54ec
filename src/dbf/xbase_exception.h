// The errors of the DBF engine. Every error has a number; the engine reports it through one
// step (TXBase::Error) that builds the text
//   "ERROR:" number " *" CR message CR " on File " file name
// and either shows it (debug mode) or raises EXBaseException for numbers 50 and above.
// Numbers below 50 are silent: the operation goes on as its contract says. A write that the
// disk refused (54, 55, 58) adds the system's reason after the file name:
// " (No space left on device)".
#pragma once

#include <string>
#include <string_view>

#include "error/zut_error.h"

namespace zut::dbf {

// The kind of an engine error by its number: a file that cannot be opened, read or written is
// an I/O error, a file whose content the engine refuses is damaged input, a call on a closed
// table is the program's own fault.
ErrorKind xbaseErrorKind(int number);

class EXBaseException : public ZutError {
  public:
    EXBaseException(int number, const std::string& text, ErrorPlace place = {})
        : ZutError(xbaseErrorKind(number), text, std::move(place)), number_(number) {}
    int number() const { return number_; }

  private:
    int number_;
};

// Numbers the engine reports. The ones above 55 but 60 are ours: refusals where the file
// format leaves room for damage (see xbase_exception.cpp).
namespace xberr {
inline constexpr int AlreadyOpen = 0;
inline constexpr int SetFileNameWhileOpen = 1;
inline constexpr int FieldReadSize = 2;
inline constexpr int ReadOutOfRange = 3;
inline constexpr int WriteOutOfRange = 4;
inline constexpr int GetFieldNameBad = 6;
inline constexpr int GetFieldTypeBad = 7;
inline constexpr int GetFieldSizeBad = 8;
inline constexpr int GetFieldDecimalBad = 9;
inline constexpr int FieldNotFoundDebug = 10;
inline constexpr int UpdateMemoBad = 11;
inline constexpr int GetFieldByNumberBad = 12;
inline constexpr int GetFieldByNameNotFound = 13;
inline constexpr int UpdateFieldBad = 14;
inline constexpr int MemoRead = 16;
inline constexpr int PutFieldByNameNotFound = 17;
inline constexpr int CloseWhenClosed = 20;
inline constexpr int DecimalPoint = 21;
inline constexpr int NotOpen = 50;
inline constexpr int HeaderRead = 51;
inline constexpr int FieldRead = 52;
inline constexpr int RecordRead = 53;
inline constexpr int RecordWrite = 54;
inline constexpr int AppendWrite = 55;
inline constexpr int CreateTooLong = 56;
inline constexpr int SearchFieldNotFound = 57;
inline constexpr int MemoWrite = 58;
inline constexpr int NotExisting = 60;
inline constexpr int CannotOpen = 61;
inline constexpr int Damaged = 62;
}  // namespace xberr

// The message of an error number, without its argument.
std::string_view xbaseErrorMessage(int number);

// The full text: "ERROR:" number " *\r" message argument "\r on File " fileName.
std::string xbaseErrorText(int number, std::string_view argument, std::string_view fileName);

}  // namespace zut::dbf
