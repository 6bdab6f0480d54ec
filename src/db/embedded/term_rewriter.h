// Rewrites of single terms, one level of the token tree at a time: bind names to capitals,
// the empty string literal to NULL, sysdate, empty_clob(), sequence nextval and references
// to stored routines. None of them looks beyond the name and its argument list.
#pragma once

#include <string>

#include "db/embedded/dialect_translator.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {

// Rewrites the terms of this level of nodes (not of its groups):
//   :name, : name                  -> :NAME
//   ''                             -> NULL   (Oracle holds the empty string for NULL)
//   sysdate                        -> ora_sysdate()   ((ora_sysdate()) after DEFAULT)
//   empty_clob()                   -> ''     (an empty value that is no NULL)
//   [schema.]seq.nextval           -> ora_nextval('SCHEMA.SEQ')
//   routine reference of 2-3 parts -> ora_call('PATH'[, arguments])
void rewriteTerms(NodeList& nodes, const RoutineLookup& isRoutine);

// The call of a stored routine through ora_call, with the content of the argument list
// group if there is one.
NodeList routineCall(const std::string& path, const Node* arguments);

}  // namespace zut::db::embedded
