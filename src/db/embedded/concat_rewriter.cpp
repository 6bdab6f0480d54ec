/*
 * Makes || NULL-safe within one level of nodes. The first pass scans for each || and finds the
 * operand spans on its left and right. Consecutive concatenations that share an operand are joined
 * into one chain of spans. The second pass rebuilds each chain from the last one back to the
 * first, so that replacing a later chain leaves the indices of earlier ones valid. Each operand is
 * wrapped in ifnull(...,''), and the whole chain is wrapped in nullif(...,'') unless some operand
 * is a literal that is never empty.
 */
#include "db/embedded/concat_rewriter.h"

#include <optional>

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

// A half-open range [begin, end) of node indices; equality lets a chain tell when the next ||
// starts at the operand it just ended with.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last node
    bool operator==(const Span&) const = default;
};

bool isLiteral(const Node& node) {
    return !node.isGroup &&
           (node.token.kind == TokenKind::String || node.token.kind == TokenKind::Number);
}

bool isValueLeaf(const Node& node) {
    return isLiteral(node) || (!node.isGroup && node.token.kind == TokenKind::Bind);
}

// Whether a name may stand as an operand; reserved words may not, except NULL.
bool isNameOperand(const Node& node) {
    return isWordLike(node) && (!isReservedWord(node) || isWord(node, "NULL"));
}

bool isSign(const Node& node) {
    return isOperator(node, "-") || isOperator(node, "+");
}

// Whether an operand may end with this node, so that a sign after it is a binary operator.
bool endsOperand(const Node& node) {
    // END counts as the end of an operand because it closes a CASE expression. Words such as AND,
    // which are reserved but not NULL, do not count.
    return node.isGroup || isValueLeaf(node) || isNameOperand(node) || isWord(node, "END");
}

std::optional<std::size_t> caseOfEnd(const NodeList& nodes, std::size_t end) {
    int depth = 0;
    // The scan runs from end down to index 0, with END adding one and CASE taking one away. It
    // returns the CASE at which the count comes back to zero. For example, in CASE WHEN a THEN
    // CASE b END END, the last END is matched to the first CASE.
    for (std::size_t j = end + 1; j-- > 0;) {
        depth += isWord(nodes[j], "END") ? 1 : isWord(nodes[j], "CASE") ? -1 : 0;
        if (depth == 0) {
            return j;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> endOfCase(const NodeList& nodes, std::size_t caseAt) {
    int depth = 0;
    for (std::size_t j = caseAt; j < nodes.size(); ++j) {
        // The same depth count runs forward from the CASE at caseAt, which starts the count at
        // one.
        depth += isWord(nodes[j], "CASE") ? 1 : isWord(nodes[j], "END") ? -1 : 0;
        if (depth == 0) {
            return j;
        }
    }
    return std::nullopt;
}

std::size_t withUnarySign(const NodeList& nodes, std::size_t begin) {
    const auto sign = previousSignificant(nodes, begin);
    if (!sign || !isSign(nodes[*sign])) {
        return begin;
    }
    const auto before = previousSignificant(nodes, *sign);
    // A sign counts as unary, and so joins the operand, only when nothing before it could end an
    // operand. In "a - b || c" the "-" stays binary and the operand is just b, but in "SELECT -b
    // || c" it is -b.
    return before && endsOperand(nodes[*before]) ? begin : *sign;
}

std::optional<Span> operandBefore(const NodeList& nodes, std::size_t concat) {
    const auto last = previousSignificant(nodes, concat);
    if (!last) {
        return std::nullopt;
    }
    const Node& node = nodes[*last];
    std::size_t begin = *last;
    if (node.isGroup) {
        const auto name = previousSignificant(nodes, begin);
        // A group preceded by a non-reserved name is a call such as f(x) or s.f(x), so the span
        // starts at the start of the name chain.
        if (name && isWordLike(nodes[*name]) && !isReservedWord(nodes[*name])) {
            begin = chainEndingAt(nodes, *name).begin;
        }
    } else if (isWord(node, "END")) {
        const auto caseAt = caseOfEnd(nodes, *last);
        if (!caseAt) {
            return std::nullopt;
        }
        begin = *caseAt;
    } else if (isNameOperand(node)) {
        begin = chainEndingAt(nodes, *last).begin;
    } else if (!isValueLeaf(node)) {
        return std::nullopt;
    }
    // A bind or literal just before || is its own one-node span.
    return Span{withUnarySign(nodes, begin), *last + 1};
}

std::optional<Span> operandAfter(const NodeList& nodes, std::size_t concat) {
    const std::size_t begin = nextSignificant(nodes, concat + 1);
    std::size_t first = begin;
    // One leading sign is taken into the operand; begin keeps its index so the sign stays in the
    // span.
    if (first < nodes.size() && isSign(nodes[first])) {
        first = nextSignificant(nodes, first + 1);
    }
    if (first >= nodes.size()) {
        return std::nullopt;
    }
    const Node& node = nodes[first];
    if (node.isGroup || isValueLeaf(node)) {
        return Span{begin, first + 1};
    }
    if (isWord(node, "CASE")) {
        const auto end = endOfCase(nodes, first);
        return end ? std::optional<Span>(Span{begin, *end + 1}) : std::nullopt;
    }
    if (!isNameOperand(node)) {
        return std::nullopt;
    }
    std::size_t end = chainAt(nodes, first)->end;
    const std::size_t args = nextSignificant(nodes, end);
    // A name followed by a group takes that group as its arguments, except NULL, which is never a
    // call.
    if (!isWord(node, "NULL") && args < nodes.size() && nodes[args].isGroup) {
        end = args + 1;
    }
    return Span{begin, end};
}

NodeList slice(const NodeList& nodes, std::size_t begin, std::size_t end) {
    return NodeList(nodes.begin() + static_cast<std::ptrdiff_t>(begin),
                    nodes.begin() + static_cast<std::ptrdiff_t>(end));
}

bool isNonEmptyLiteral(const NodeList& nodes, Span span) {
    // Only a one-node string or number literal counts, and '' does not, because in Oracle it
    // stands for NULL.
    if (span.end != span.begin + 1 || !isLiteral(nodes[span.begin])) {
        return false;
    }
    return nodes[span.begin].token.text != "''";
}

NodeList wrapped(const NodeList& nodes, Span span) {
    NodeList operand = slice(nodes, span.begin, span.end);
    // A lone literal is never NULL, so it needs no ifnull. This includes '', which the chain-level
    // nullif still covers.
    if (span.end == span.begin + 1 && isLiteral(nodes[span.begin])) {
        return operand;
    }
    operand.push_back(leaf(TokenKind::Operator, ","));
    operand.push_back(leaf(TokenKind::String, "''"));
    return {leaf(TokenKind::Word, "ifnull"), group(std::move(operand))};
}

NodeList rewrittenChain(const NodeList& nodes, const std::vector<Span>& operands) {
    NodeList chain;
    bool mayBeEmpty = true;
    for (std::size_t k = 0; k < operands.size(); ++k) {
        if (k > 0) {
            // The nodes between two operands (the || and any blanks) are copied as they are.
            const NodeList between = slice(nodes, operands[k - 1].end, operands[k].begin);
            chain.insert(chain.end(), between.begin(), between.end());
        }
        const NodeList operand = wrapped(nodes, operands[k]);
        chain.insert(chain.end(), operand.begin(), operand.end());
        // For example, 'A' || x becomes 'A' || ifnull(x,''), with no nullif. But x || y becomes
        // nullif(ifnull(x,'') || ifnull(y,''),'').
        mayBeEmpty = mayBeEmpty && !isNonEmptyLiteral(nodes, operands[k]);
    }
    if (!mayBeEmpty) {
        return chain;
    }
    chain.push_back(leaf(TokenKind::Operator, ","));
    chain.push_back(leaf(TokenKind::String, "''"));
    return {leaf(TokenKind::Word, "nullif"), group(std::move(chain))};
}

}  // namespace

void wrapConcatenations(NodeList& nodes) {
    std::vector<std::vector<Span>> chains;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isOperator(nodes[i], "||")) {
            continue;
        }
        const auto left = operandBefore(nodes, i);
        const auto right = operandAfter(nodes, i);
        if (!left || !right) {
            throw DatabaseError("ORA-00936: missing expression");
        }
        // When this || starts at the previous chain's last operand, as in a || b || c, the chain
        // grows. A fresh left operand that reaches back into the previous chain cannot be split
        // apart and is rejected.
        if (!chains.empty() && chains.back().back() == *left) {
            chains.back().push_back(*right);
        } else {
            if (!chains.empty() && left->begin < chains.back().back().end) {
                throw DatabaseError("ORA-00936: missing expression");
            }
            chains.push_back({*left, *right});
        }
        // The scan resumes after the right operand, so a || inside a CASE operand at this level is
        // not read again.
        i = right->end - 1;
    }
    for (auto chain = chains.rbegin(); chain != chains.rend(); ++chain) {
        NodeList replacement = rewrittenChain(nodes, *chain);
        const auto begin = nodes.begin() + static_cast<std::ptrdiff_t>(chain->front().begin);
        const auto end = nodes.begin() + static_cast<std::ptrdiff_t>(chain->back().end);
        nodes.erase(begin, end);
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(chain->front().begin),
                     replacement.begin(), replacement.end());
    }
}

}  // namespace zut::db::embedded
