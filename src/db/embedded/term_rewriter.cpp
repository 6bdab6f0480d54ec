/*
 * Implements rewriteTerms as one left-to-right pass over a single NodeList, copying nodes into a
 * fresh list while replacing binds, the '' literal and recognised name chains. rewriteChain takes
 * the first significant node after a chain as its possible argument list and checks the
 * already-written output for what precedes it. It either appends a replacement and returns where
 * scanning resumes, or declines so the chain is copied as written. Groups are copied whole, so
 * each nested level needs its own call.
 */
#include "db/embedded/term_rewriter.h"

#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

bool isEmptyGroup(const Node& node) {
    return node.isGroup && trimmed(node.children).empty();
}

// Rewrites the name chain at chain.begin if it is one of the terms above; returns the index
// after what it consumed, or nothing if the chain stays as written.
std::optional<std::size_t> rewriteChain(const NodeList& nodes, const NameChain& chain,
                                        const RoutineLookup& isRoutine, NodeList& out) {
    // An argument list is the group right after the chain, blanks allowed between them, unless
    // that group is an outer join mark. So "t.c (+)" is never read as a call.
    const std::size_t argsAt = nextSignificant(nodes, chain.end);
    const Node* args =
        argsAt < nodes.size() && nodes[argsAt].isGroup && !isOuterJoinMark(nodes[argsAt])
            ? &nodes[argsAt]
            : nullptr;
    const Node& last = nodes[chain.end - 1];

    // SYSDATE is rewritten only without an argument list, so sysdate() stays as written.
    // EMPTY_CLOB is rewritten only with an empty one, and its group is consumed as well.
    if (chain.parts.size() == 1) {
        if (isWord(last, "SYSDATE") && args == nullptr) {
            NodeList call{leaf(TokenKind::Word, "ora_sysdate"), group({})};
            // SQLite takes a function call as a column default only in parentheses.
            const auto before = previousSignificant(out, out.size());
            // The check reads out, so it sees the preceding node after earlier rewrites.
            if (before && isWord(out[*before], "DEFAULT")) {
                out.push_back(group(std::move(call)));
            } else {
                out.insert(out.end(), call.begin(), call.end());
            }
            return chain.end;
        }
        if (isWord(last, "EMPTY_CLOB") && args != nullptr && isEmptyGroup(*args)) {
            out.push_back(leaf(TokenKind::String, "''"));
            return argsAt + 1;
        }
        return std::nullopt;
    }
    // Chains longer than three parts are never rewritten.
    if (chain.parts.size() > 3) {
        return std::nullopt;
    }
    // The sequence is every part before NEXTVAL: "s.nextval" gives 'S' and "hr.s.nextval" gives
    // 'HR.S'. A group after NEXTVAL is not consumed.
    if (isWord(last, "NEXTVAL")) {
        std::string sequence = chain.parts.front();
        if (chain.parts.size() == 3) {
            sequence += "." + chain.parts[1];
        }
        out.push_back(leaf(TokenKind::Word, "ora_nextval"));
        out.push_back(group({stringLiteral(sequence)}));
        return chain.end;
    }
    // Example: pkg.f(1, 2), accepted by the lookup, becomes ora_call('PKG.F', 1, 2). Without a
    // list, only the chain is consumed.
    if (isRoutine(chain.path())) {
        NodeList call = routineCall(chain.path(), args);
        out.insert(out.end(), call.begin(), call.end());
        return args != nullptr ? argsAt + 1 : chain.end;
    }
    return std::nullopt;
}

}  // namespace

// The children of the argument group are copied after the comma with their blanks. No group, or an
// empty one, gives ora_call('PATH').
NodeList routineCall(const std::string& path, const Node* arguments) {
    NodeList inner{stringLiteral(path)};
    if (arguments != nullptr && !isEmptyGroup(*arguments)) {
        inner.push_back(leaf(TokenKind::Operator, ","));
        inner.insert(inner.end(), arguments->children.begin(), arguments->children.end());
    }
    return {leaf(TokenKind::Word, "ora_call"), group(std::move(inner))};
}

// Binds and the '' literal are tested before chains, and chainAt starts only at a word or quoted
// name that does not follow a dot.
void rewriteTerms(NodeList& nodes, const RoutineLookup& isRoutine) {
    NodeList out;
    out.reserve(nodes.size());
    std::size_t i = 0;
    while (i < nodes.size()) {
        const Node& node = nodes[i];
        if (!node.isGroup && node.token.kind == TokenKind::Bind) {
            out.push_back(leaf(TokenKind::Bind, ":" + text::upperAscii(bindName(node.token))));
            ++i;
        } else if (!node.isGroup && node.token.kind == TokenKind::String &&
                   node.token.text == "''") {
            out.push_back(leaf(TokenKind::Word, "NULL"));
            ++i;
        } else if (const auto chain = chainAt(nodes, i)) {
            if (const auto next = rewriteChain(nodes, *chain, isRoutine, out)) {
                i = *next;
            } else {
                // A declined chain is copied with the blanks and dots between its parts. Jumping
                // past it keeps its later parts from being scanned as chains of their own.
                out.insert(out.end(), nodes.begin() + static_cast<std::ptrdiff_t>(i),
                           nodes.begin() + static_cast<std::ptrdiff_t>(chain->end));
                i = chain->end;
            }
        } else {
            out.push_back(node);
            ++i;
        }
    }
    nodes = std::move(out);
}

}  // namespace zut::db::embedded
