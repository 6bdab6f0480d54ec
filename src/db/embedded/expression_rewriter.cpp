#include "db/embedded/expression_rewriter.h"

#include "db/embedded/clause_rewriter.h"
#include "db/embedded/concat_rewriter.h"
#include "db/embedded/outer_join_rewriter.h"
#include "db/embedded/term_rewriter.h"

namespace zut::db::embedded {

void rewriteAllLevels(NodeList& nodes, const RoutineLookup& isRoutine) {
    for (Node& node : nodes) {
        if (node.isGroup) {
            rewriteAllLevels(node.children, isRoutine);
        }
    }
    // Terms first, so that the other rewrites see ora_call(...) and ora_sysdate() as the
    // function calls they are; the outer joins before the concatenations, so that a (+)
    // is still next to its column.
    rewriteTerms(nodes, isRoutine);
    rewriteOuterJoins(nodes);
    removeFromDual(nodes);
    renameMinus(nodes);
    wrapConcatenations(nodes);
}

}  // namespace zut::db::embedded
