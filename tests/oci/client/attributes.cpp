// Attributes of handles and descriptors: only those the backend sets and reads; any other is
// refused.
#include <cstring>

#include "calls.h"

namespace zut::oci {
namespace {

using client::refuse;

// Every handle and attribute pair not handled below ends here. The message carries both numbers so
// the caller can see which pair was refused.
[[noreturn]] void unsupported(ub4 attribute, ub4 handleType) {
    refuse("ORA-24315: illegal attribute type (" + std::to_string(attribute) + " on handle type " +
           std::to_string(handleType) + ")");
}

// A text attribute is taken as exactly size bytes, not up to a terminating zero. A null value
// gives an empty text.
std::string textAttribute(const void* value, ub4 size) {
    return value == nullptr ? std::string() : std::string(static_cast<const char*>(value), size);
}

// Writes through memcpy, so the caller's buffer need not be aligned for T. The buffer must hold at
// least sizeof(T) bytes.
template <typename T>
void put(void* target, T value) {
    std::memcpy(target, &value, sizeof value);
}

// Handles are cast by the type the caller names and are not checked. The service context keeps
// only pointers to the server and session and owns neither.
void setAttribute(void* handle, ub4 handleType, void* value, ub4 size, ub4 attribute) {
    if (handleType == OCI_HTYPE_SVCCTX && attribute == OCI_ATTR_SERVER) {
        static_cast<OCISvcCtx*>(handle)->server = static_cast<OCIServer*>(value);
    } else if (handleType == OCI_HTYPE_SVCCTX && attribute == OCI_ATTR_SESSION) {
        static_cast<OCISvcCtx*>(handle)->session = static_cast<OCISession*>(value);
    } else if (handleType == OCI_HTYPE_SESSION && attribute == OCI_ATTR_USERNAME) {
        static_cast<OCISession*>(handle)->user = textAttribute(value, size);
    } else if (handleType == OCI_HTYPE_SESSION && attribute == OCI_ATTR_PASSWORD) {
        static_cast<OCISession*>(handle)->password = textAttribute(value, size);
    } else if (handleType == OCI_HTYPE_SESSION && attribute == OCI_ATTR_DEFAULT_LOBPREFETCH_SIZE) {
        // A null value is refused rather than read.
        if (value == nullptr) {
            refuse("ORA-24316: illegal handle type");
        }
        ub4 bytes = 0;
        std::memcpy(&bytes, value, sizeof bytes);
        // The value is read as a ub4 and widened into the session's field.
        static_cast<OCISession*>(handle)->lobPrefetch = bytes;
    } else if (handleType == OCI_HTYPE_STMT && attribute == OCI_ATTR_PREFETCH_ROWS) {
        if (value == nullptr) {
            refuse("ORA-24316: illegal handle type");
        }
        // Copies four bytes straight into the statement's prefetch row count.
        std::memcpy(&static_cast<OCIStmt*>(handle)->prefetch, value, sizeof(ub4));
    } else {
        unsupported(attribute, handleType);
    }
}

void getStatementAttribute(const OCIStmt& stmt, void* value, ub4 attribute) {
    switch (attribute) {
        case OCI_ATTR_STMT_TYPE: put<ub2>(value, stmt.kind); break;
        case OCI_ATTR_ROW_COUNT: put<ub4>(value, stmt.rowCount); break;
        // The column count exists only after an execute, which fills columns.
        case OCI_ATTR_PARAM_COUNT:
            if (!stmt.executed) {
                refuse("ORA-24338: statement handle not executed");
            }
            put<ub4>(value, static_cast<ub4>(stmt.columns.size()));
            break;
        default: unsupported(attribute, OCI_HTYPE_STMT);
    }
}

void getParameterAttribute(const OCIParam& param, void* value, ub4* size, ub4 attribute) {
    switch (attribute) {
        case OCI_ATTR_DATA_TYPE: put<ub2>(value, param.column.type); break;
        case OCI_ATTR_DATA_SIZE: put<ub2>(value, param.column.size); break;
        case OCI_ATTR_NAME:
            // Gives a pointer into the parameter's own name text, not a copy. It stays valid only
            // while the parameter handle lives and its name is unchanged. The length goes to size
            // when asked, so the caller need not look for the zero.
            put<const OraText*>(value, reinterpret_cast<const OraText*>(param.column.name.c_str()));
            if (size != nullptr) {
                *size = static_cast<ub4>(param.column.name.size());
            }
            break;
        default: unsupported(attribute, OCI_DTYPE_PARAM);
    }
}

}  // namespace

extern "C" {

// A null handle returns OCI_INVALID_HANDLE before guarded runs, so the error handle keeps its
// earlier message. Any refusal inside becomes OCI_ERROR, with its message in errhp.
sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype,
                 OCIError* errhp) {
    if (trgthndlp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return client::guarded(errhp, [&] {
        setAttribute(trgthndlp, trghndltyp, attributep, size, attrtype);
        return OCI_SUCCESS;
    });
}

sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype,
                 OCIError* errhp) {
    if (trgthndlp == nullptr) {
        return OCI_INVALID_HANDLE;
    }
    return client::guarded(errhp, [&] {
        // The check is made inside guarded so that the refusal reaches errhp.
        if (attributep == nullptr) {
            refuse("ORA-24315: illegal attribute type (no place for the value)");
        }
        // Only statements and parameter descriptors have attributes that can be read.
        if (trghndltyp == OCI_HTYPE_STMT) {
            getStatementAttribute(*static_cast<const OCIStmt*>(trgthndlp), attributep, attrtype);
        } else if (trghndltyp == OCI_DTYPE_PARAM) {
            getParameterAttribute(*static_cast<const OCIParam*>(trgthndlp), attributep, sizep,
                                  attrtype);
        } else {
            unsupported(attrtype, trghndltyp);
        }
        return OCI_SUCCESS;
    });
}

}  // extern "C"

}  // namespace zut::oci
