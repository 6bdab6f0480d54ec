/*
 * Classifies the structure's numbering statement by its text and hands out numbers for inserted
 * rows. prepare resets the state and, for MAX, reads the starting number at once. number draws a
 * sequence value only when none is held and keeps it until used is called, so a row whose insert
 * fails leaves the number for the next row. used drops a sequence value or advances a maximum by
 * one.
 */
#include "general/numbering.h"

#include "db/database_error.h"
#include "db/value_text.h"

namespace zut::general {
namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

bool Numbering::prepare(app::ZutApp& app, db::TOracleDataSet& query, const std::string& poljeAuto,
                        const std::string& sekAuto) {
    // Resetting first means a run without an auto column leaves the kind None, and number() then
    // gives nothing.
    kind_ = Kind::None;
    drawn_.reset();
    query_ = &query;
    if (poljeAuto.empty()) {
        return true;
    }
    query.Close();
    query.ClearSQL();
    query.DeleteVariables();
    query.SetSQL(sekAuto);
    // A statement containing GETSEQUENCE is treated as a block that assigns :naslednji, even if it
    // also contains NEXTVAL.
    if (contains(sekAuto, "NEXTVAL") || contains(sekAuto, "GETSEQUENCE")) {
        kind_ = Kind::Sequence;
        block_ = contains(sekAuto, "GETSEQUENCE");
        if (block_) {
            query.DeclareVariable("naslednji", 3);
        }
        return true;
    }
    if (contains(sekAuto, "MAX(")) {
        kind_ = Kind::Maximum;
        try {
            query.Open();
            // The statement must name its result naslednji. A value of 41 read here goes to the
            // first inserted row, and 42 goes to the next after used().
            drawn_ = db::valueAsInteger(query.FieldByName("naslednji").AsValue());
            query.Close();
        } catch (const db::DatabaseError& e) {
            query.Close();
            app.port().message("Napaka v stavku za automatično šifriranje" + app.state().p_crlf +
                               app.state().p_crlf + e.what());
            return false;
        }
        return true;
    }
    app.port().message(
        "Stavek za automatično številčenje mora vsebovati NEXTVAL,GETSEQUENCE ali MAX!");
    return false;
}

std::optional<std::int64_t> Numbering::number(app::ZutApp& app) {
    if (kind_ == Kind::Sequence && !drawn_) {
        query_->Close();
        query_->Open();
        const std::int64_t next =
            block_ ? db::valueAsInteger(query_->GetVariable("naslednji"))
                   : db::valueAsInteger(query_->FieldByName("naslednji").AsValue());
        query_->Close();
        // A value of 0 or below requests a stop through pKonec. drawn_ stays empty, so a later
        // call draws again.
        if (next < 1) {
            app.port().message(" AUTOMATSKO ŠTEVILČENJE NE DELA !" + app.state().p_crlf +
                               app.state().p_crlf + query_->GetSQL());
            app.state().pKonec = true;
            return std::nullopt;
        }
        drawn_ = next;
    }
    return drawn_;
}

void Numbering::used() {
    if (kind_ == Kind::Sequence) {
        drawn_.reset();
    } else if (kind_ == Kind::Maximum && drawn_) {
        ++*drawn_;
    }
}

}  // namespace zut::general
