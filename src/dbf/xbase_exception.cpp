#include "dbf/xbase_exception.h"

#include <string>

namespace zut::dbf {

std::string_view xbaseErrorMessage(int number) {
    switch (number) {
        case 0: return "DBF FILE ALREADY OPEN ! ";
        case 1: return "File Open : SetFileName not allowed ";
        case 2: return "FillHeaderInfo  : SIZE   Read Field  # ";
        case 3: return "ReadARecord     : OUT OF RANGE   Rec # ";
        case 4: return "WriteARecord    : OUT OF RANGE   Rec # ";
        case 5: return "GotoRecord      : OUT OF RANGE   Rec # ";
        case 6: return "GetFieldName    : Bad FIELD number   # ";
        case 7: return "GetFieldType    : Bad FIELD number   # ";
        case 8: return "GetFieldSize    : Bad FIELD number   # ";
        case 9: return "GetFieldDecimal : Bad FIELD number   # ";
        case 10: return "Information for Debugging ! Field not found ";
        case 11: return "UpdateMEMOData  : Bad FIELD number   # ";
        case 12: return "GetFieldByNumber: Bad FIELD number   # ";
        case 13: return "GetFieldByName  : FIELD NOT Found ";
        case 14: return "UpdateFieldData : Bad FIELD number   # ";
        case 15: return "PutFieldByNumber: Bad FIELD number   # ";
        case 16: return "GetMEMOData     : READ FILE    field # ";
        case 17: return "PutFieldByName  : FIELD NOT Found ";
        case 20: return "DBF FILE CLOSED : New Close Impossible ! ";
        case 21: return "DECIMAL POINT OUT OF GOOD POSITION  field # ";
        case 50: return "DBase3 FILE NOT OPEN ";
        case 51: return "FillHeaderInfo  : HEADER Read Fail   # ";
        case 52: return "FillHeaderInfo  : BUFF   Read Field  # ";
        case 53: return "ReadARecord     : READBUFFER  Record # ";
        case 54: return "WriteARecord    : WRITE ERROR Record # ";
        case 55: return "AppendBlank     : WRITE ERROR Record # ";
        // Ours. A definition whose record would not fit the record buffer is refused.
        case 56: return "DBFCreate       : RECORD TOO LONG  Length # ";
        // Ours. Seek needs a field that exists.
        case 57: return "SearchField     : FIELD NOT Found ";
        // Ours. Memo text that could not be written (or no memo file to write it to).
        case 58: return "UpdateMEMOData  : WRITE ERROR ";
        case 60: return "DBF FILE NOT EXISTING ; OPEN impossible ";
        // Ours. The file exists but cannot be opened for writing (held by another writer,
        // no permission, not a regular file).
        case 61: return "DBF FILE CANNOT BE OPENED ; OPEN impossible : ";
        // Ours. The header contradicts itself or the file; reading it could go wrong.
        case 62: return "DBF FILE DAMAGED ; OPEN impossible : ";
        case 99: return "COMPILING PROBLEM : SIZE OF Structures  ";
        default: return "UNKNOWN ERROR ??  # ";
    }
}

std::string xbaseErrorText(int number, std::string_view argument, std::string_view fileName) {
    std::string text = "ERROR:" + std::to_string(number) + " *\r";
    text += xbaseErrorMessage(number);
    if (xbaseErrorMessage(number) == xbaseErrorMessage(-1)) {
        text += std::to_string(number);
    } else {
        text += argument;
    }
    text += "\r on File ";
    text += fileName;
    return text;
}

ErrorKind xbaseErrorKind(int number) {
    switch (number) {
    case xberr::NotOpen:
        return ErrorKind::Internal;
    case xberr::CreateTooLong:
    case xberr::SearchFieldNotFound:
    case xberr::Damaged:
        return ErrorKind::DamagedInput;
    default:
        return ErrorKind::InputOutput;
    }
}

}  // namespace zut::dbf
