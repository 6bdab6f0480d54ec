// The part of the Oracle Call Interface this program uses, declared from Oracle's public
// documentation of the interface: the handle and descriptor types, the numbers of the
// attributes, data types and modes, and the entry points with their documented signatures.
// The client library (libclntsh.so) is loaded at run time and these entry points are looked up
// in it by name; nothing of Oracle's own headers is needed to build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zut::oci {

// The interface's scalar types.
using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using sword = int;
using oraub8 = std::uint64_t;
using OraText = unsigned char;

// Handles and descriptors: opaque to the caller.
struct OCIEnv;
struct OCIError;
struct OCIServer;
struct OCISvcCtx;
struct OCISession;
struct OCIStmt;
struct OCIBind;
struct OCIDefine;
struct OCIParam;
struct OCILobLocator;
struct OCISnapshot;

// Return codes.
inline constexpr sword OCI_SUCCESS = 0;
inline constexpr sword OCI_SUCCESS_WITH_INFO = 1;
inline constexpr sword OCI_NEED_DATA = 99;
inline constexpr sword OCI_NO_DATA = 100;
inline constexpr sword OCI_ERROR = -1;
inline constexpr sword OCI_INVALID_HANDLE = -2;
inline constexpr sword OCI_STILL_EXECUTING = -3123;
// What a bind callback returns to go on.
inline constexpr sb4 OCI_CONTINUE = -24200;

// Modes.
inline constexpr ub4 OCI_DEFAULT = 0x00000000;
inline constexpr ub4 OCI_THREADED = 0x00000001;
inline constexpr ub4 OCI_DATA_AT_EXEC = 0x00000002;  // a bind whose data comes by callback
inline constexpr ub4 OCI_DESCRIBE_ONLY = 0x00000010;
inline constexpr ub4 OCI_COMMIT_ON_SUCCESS = 0x00000020;

// Handle types (OCIHandleAlloc) and descriptor types (OCIDescriptorAlloc).
inline constexpr ub4 OCI_HTYPE_ENV = 1;
inline constexpr ub4 OCI_HTYPE_ERROR = 2;
inline constexpr ub4 OCI_HTYPE_SVCCTX = 3;
inline constexpr ub4 OCI_HTYPE_STMT = 4;
inline constexpr ub4 OCI_HTYPE_BIND = 5;
inline constexpr ub4 OCI_HTYPE_DEFINE = 6;
inline constexpr ub4 OCI_HTYPE_SERVER = 8;
inline constexpr ub4 OCI_HTYPE_SESSION = 9;
inline constexpr ub4 OCI_DTYPE_LOB = 50;
inline constexpr ub4 OCI_DTYPE_PARAM = 53;

// Attributes (OCIAttrSet / OCIAttrGet). The same number means different things on different
// handle types, as the documentation lists them.
inline constexpr ub4 OCI_ATTR_DATA_SIZE = 1;   // parameter: the column's size in bytes (ub2)
inline constexpr ub4 OCI_ATTR_DATA_TYPE = 2;   // parameter: the column's SQLT_ type (ub2)
inline constexpr ub4 OCI_ATTR_NAME = 4;        // parameter: the column's name (OraText*, ub4 size)
inline constexpr ub4 OCI_ATTR_PRECISION = 5;   // parameter: a number's precision (sb2)
inline constexpr ub4 OCI_ATTR_SCALE = 6;       // parameter: a number's scale (sb1)
inline constexpr ub4 OCI_ATTR_SERVER = 6;      // service context: its server handle
inline constexpr ub4 OCI_ATTR_SESSION = 7;     // service context: its session handle
inline constexpr ub4 OCI_ATTR_ROW_COUNT = 9;   // statement: rows processed so far (ub4)
inline constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;    // statement: rows fetched ahead (ub4)
inline constexpr ub4 OCI_ATTR_PREFETCH_MEMORY = 13;  // statement: bytes fetched ahead (ub4)
inline constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;      // statement: select-list columns (ub4)
inline constexpr ub4 OCI_ATTR_USERNAME = 22;         // session: the user (text)
inline constexpr ub4 OCI_ATTR_PASSWORD = 23;         // session: the password (text)
inline constexpr ub4 OCI_ATTR_STMT_TYPE = 24;        // statement: OCI_STMT_ kind (ub2)
// session: the bytes of each fetched LOB's data that come with its row (ub4), so that reading a
// small LOB costs no round trip of its own
inline constexpr ub4 OCI_ATTR_DEFAULT_LOBPREFETCH_SIZE = 438;
inline constexpr ub4 OCI_ATTR_CHAR_USED = 285;  // parameter: the size counts characters (ub1)
inline constexpr ub4 OCI_ATTR_CHAR_SIZE = 286;  // parameter: the size in characters (ub2)

// Kinds of statement (OCI_ATTR_STMT_TYPE).
inline constexpr ub2 OCI_STMT_SELECT = 1;
inline constexpr ub2 OCI_STMT_UPDATE = 2;
inline constexpr ub2 OCI_STMT_DELETE = 3;
inline constexpr ub2 OCI_STMT_INSERT = 4;
inline constexpr ub2 OCI_STMT_CREATE = 5;
inline constexpr ub2 OCI_STMT_DROP = 6;
inline constexpr ub2 OCI_STMT_ALTER = 7;
inline constexpr ub2 OCI_STMT_BEGIN = 8;
inline constexpr ub2 OCI_STMT_DECLARE = 9;
inline constexpr ub2 OCI_STMT_CALL = 10;
inline constexpr ub2 OCI_STMT_MERGE = 16;

// External data types of binds and defines, and the internal types a describe gives.
inline constexpr ub2 SQLT_CHR = 1;    // VARCHAR2 / text with a length
inline constexpr ub2 SQLT_NUM = 2;    // NUMBER (internal)
inline constexpr ub2 SQLT_INT = 3;    // signed integer of 1, 2, 4 or 8 bytes
inline constexpr ub2 SQLT_FLT = 4;    // float of 4 or 8 bytes
inline constexpr ub2 SQLT_STR = 5;    // zero-terminated text
inline constexpr ub2 SQLT_LNG = 8;    // LONG
inline constexpr ub2 SQLT_RID = 11;   // ROWID
inline constexpr ub2 SQLT_DAT = 12;   // DATE in its 7-byte form
inline constexpr ub2 SQLT_BFLOAT = 21;
inline constexpr ub2 SQLT_BDOUBLE = 22;
inline constexpr ub2 SQLT_BIN = 23;   // RAW
inline constexpr ub2 SQLT_AFC = 96;   // CHAR
inline constexpr ub2 SQLT_IBFLOAT = 100;
inline constexpr ub2 SQLT_IBDOUBLE = 101;
inline constexpr ub2 SQLT_RDD = 104;  // ROWID descriptor (what a describe gives for ROWID)
inline constexpr ub2 SQLT_CLOB = 112;
inline constexpr ub2 SQLT_BLOB = 113;
inline constexpr ub2 SQLT_TIMESTAMP = 187;
inline constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
inline constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;

// Indicators.
inline constexpr sb2 OCI_IND_NOTNULL = 0;
inline constexpr sb2 OCI_IND_NULL = -1;

// Credentials, syntax, fetch orientation, pieces, character set forms.
inline constexpr ub4 OCI_CRED_RDBMS = 1;
inline constexpr ub4 OCI_NTV_SYNTAX = 1;
inline constexpr ub2 OCI_FETCH_NEXT = 0x02;
inline constexpr ub1 OCI_ONE_PIECE = 0;
inline constexpr ub1 OCI_FIRST_PIECE = 1;
inline constexpr ub1 OCI_NEXT_PIECE = 2;
inline constexpr ub1 OCI_LAST_PIECE = 3;
inline constexpr ub1 SQLCS_IMPLICIT = 1;

// The character set AL32UTF8: every text between the program and the server is UTF-8.
inline constexpr ub2 kAl32Utf8 = 873;

// A DATE in its 7-byte external form (SQLT_DAT): century + 100, year of the century + 100,
// month, day, hour + 1, minute + 1, second + 1.
inline constexpr int kDateBytes = 7;

// Callbacks of a bind whose data is provided at execution (OCIBindDynamic): the output one
// gives the buffer where the value of row `index` of iteration `iter` goes.
using OCICallbackInBind = sb4 (*)(void* ictxp, OCIBind* bindp, ub4 iter, ub4 index,
                                  void** bufpp, ub4* alenp, ub1* piecep, void** indp);
using OCICallbackOutBind = sb4 (*)(void* octxp, OCIBind* bindp, ub4 iter, ub4 index,
                                   void** bufpp, ub4** alenp, ub1* piecep, void** indp,
                                   ub2** rcodep);
// The streaming callbacks of the LOB calls; this program passes none.
using OCICallbackLobRead2 = sb4 (*)(void* ctxp, const void* bufp, oraub8 len, ub1 piece,
                                    void** changed_bufpp, oraub8* changed_lenp);
using OCICallbackLobWrite2 = sb4 (*)(void* ctxp, void* bufp, oraub8* lenp, ub1* piece,
                                     void** changed_bufpp, oraub8* changed_lenp);

// The entry points, with the signatures the documentation gives. The client library exports
// them under these names with C linkage.
extern "C" {
sword OCIEnvNlsCreate(OCIEnv** envp, ub4 mode, void* ctxp, void* (*malocfp)(void*, std::size_t),
                      void* (*ralocfp)(void*, void*, std::size_t), void (*mfreefp)(void*, void*),
                      std::size_t xtramem_sz, void** usrmempp, ub2 charset, ub2 ncharset);
sword OCIHandleAlloc(const void* parenth, void** hndlpp, ub4 type, std::size_t xtramem_sz,
                     void** usrmempp);
sword OCIHandleFree(void* hndlp, ub4 type);
sword OCIDescriptorAlloc(const void* parenth, void** descpp, ub4 type, std::size_t xtramem_sz,
                         void** usrmempp);
sword OCIDescriptorFree(void* descp, ub4 type);
sword OCIServerAttach(OCIServer* srvhp, OCIError* errhp, const OraText* dblink, sb4 dblink_len,
                      ub4 mode);
sword OCIServerDetach(OCIServer* srvhp, OCIError* errhp, ub4 mode);
sword OCISessionBegin(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode);
sword OCISessionEnd(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 mode);
sword OCIAttrSet(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype,
                 OCIError* errhp);
sword OCIAttrGet(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep,
                 ub4 attrtype, OCIError* errhp);
sword OCIStmtPrepare2(OCISvcCtx* svchp, OCIStmt** stmthp, OCIError* errhp,
                      const OraText* stmttext, ub4 stmt_len, const OraText* key, ub4 keylen,
                      ub4 language, ub4 mode);
sword OCIStmtRelease(OCIStmt* stmthp, OCIError* errhp, const OraText* key, ub4 keylen,
                     ub4 mode);
sword OCIBindByName(OCIStmt* stmtp, OCIBind** bindpp, OCIError* errhp, const OraText* placeholder,
                    sb4 placeh_len, void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* alenp,
                    ub2* rcodep, ub4 maxarr_len, ub4* curelep, ub4 mode);
sword OCIBindDynamic(OCIBind* bindp, OCIError* errhp, void* ictxp, OCICallbackInBind icbfp,
                     void* octxp, OCICallbackOutBind ocbfp);
sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnpp, OCIError* errhp, ub4 position,
                     void* valuep, sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2* rcodep,
                     ub4 mode);
sword OCIStmtExecute(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                     const OCISnapshot* snap_in, OCISnapshot* snap_out, ub4 mode);
sword OCIStmtFetch2(OCIStmt* stmthp, OCIError* errhp, ub4 nrows, ub2 orientation,
                    sb4 fetchOffset, ub4 mode);
sword OCIParamGet(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos);
sword OCITransCommit(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
sword OCITransRollback(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
sword OCIErrorGet(void* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp,
                  ub4 bufsiz, ub4 type);
sword OCILobRead2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                  oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 bufl, ub1 piece,
                  void* ctxp, OCICallbackLobRead2 cbfp, ub2 csid, ub1 csfrm);
sword OCILobWrite2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                   oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 buflen, ub1 piece,
                   void* ctxp, OCICallbackLobWrite2 cbfp, ub2 csid, ub1 csfrm);
sword OCILobTrim2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8 newlen);
}

}  // namespace zut::oci
