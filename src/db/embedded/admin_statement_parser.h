// Statements that the embedded engine carries out itself instead of handing them to SQLite:
// ALTER TRIGGER ... ENABLE|DISABLE (the stand-in's triggers read a switch), ALTER SESSION (the
// settings the engine already works by), CREATE USER (a
// new schema file and a catalog entry) and CREATE SEQUENCE (a row in the schema's sequence
// table). These parsers only take the statement apart.
#pragma once

#include "db/embedded/dialect_translator.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Each takes the tree of the whole statement (without a trailing ";") and fills the fields of
// its kind in out. Each throws DatabaseError (ORA-00922) for a statement of another shape.

// ALTER TRIGGER [schema.]name ENABLE|DISABLE
void parseAlterTrigger(const NodeList& nodes, TranslatedStatement& out);

// ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.x' [...]: what a client sets at its logon so
// that numbers come as text with '.', which is how the engine writes them anyway. Any other
// setting is refused, since the engine would not follow it.
void parseAlterSession(const NodeList& nodes);

// CREATE USER name IDENTIFIED BY password [further options, ignored]
void parseCreateUser(const NodeList& nodes, TranslatedStatement& out);

// CREATE SEQUENCE [schema.]name [START WITH n] [INCREMENT BY 1] [MINVALUE n | NOMINVALUE]
// [MAXVALUE n | NOMAXVALUE] [CACHE n | NOCACHE] [CYCLE | NOCYCLE] [ORDER | NOORDER]; the options
// besides START WITH are ignored, but an increment other than 1 is refused.
void parseCreateSequence(const NodeList& nodes, TranslatedStatement& out);

}  // namespace zut::db::embedded
