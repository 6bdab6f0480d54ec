// CLOB values through locators: a locator that a fetch filled reads the value's text as of the
// fetch, piece by piece; one that a "returning ... into" filled writes the stored value.
#include <cstring>

#include "calls.h"
#include "sessions.h"
#include "traffic.h"

namespace zut::oci {
namespace {

using client::guarded;
using client::refuse;

// True for a UTF-8 continuation byte (bits 10xxxxxx), which never begins a character.
bool continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts only the bytes that begin a character, so a two-byte character adds one.
std::size_t charactersIn(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += continues(byte) ? 0 : 1;
    }
    return count;
}

// The byte where character `offset` (1-based) begins.
std::size_t byteOfCharacter(const std::string& text, oraub8 offset) {
    // Steps over offset - 1 characters. Offset 0 or 1 gives byte 0, and an offset past the end
    // gives text.size(). For "aéb" (bytes a, two for é, then b), offset 3 gives byte 3.
    std::size_t at = 0;
    for (oraub8 skipped = 1; skipped < offset && at < text.size(); ++skipped) {
        ++at;
        while (at < text.size() && continues(text[at])) {
            ++at;
        }
    }
    return at;
}

// The service is checked first, so a dead session reports ORA-03114 even when the locator is null.
OCILobLocator& locatorOf(OCILobLocator* locator, OCISvcCtx* service) {
    client::live(service);
    if (locator == nullptr) {
        refuse("ORA-22275: invalid LOB locator specified");
    }
    return *locator;
}

// A read runs over several calls. A first or one piece sets the start and marks the locator
// reading, and each next piece goes on from readAt. OCI_NEED_DATA comes back until the text's end,
// then OCI_SUCCESS.
sword read(OCILobLocator& lob, oraub8* byteAmount, oraub8* charAmount, oraub8 offset, void* buffer,
           oraub8 capacity, ub1 piece) {
    if (buffer == nullptr || byteAmount == nullptr) {
        refuse("ORA-24801: illegal parameter value in OCI lob function");
    }
    if (piece == OCI_FIRST_PIECE || piece == OCI_ONE_PIECE) {
        if (*byteAmount != 0 || (charAmount != nullptr && *charAmount != 0)) {
            refuse(
                "ORA-24801: illegal parameter value in OCI lob function (a LOB is read to "
                "its end, amount 0)");
        }
        // Offset 0 is taken as the first character; the offset counts characters, not bytes.
        lob.readAt = byteOfCharacter(lob.text, offset == 0 ? 1 : offset);
        lob.reading = true;
    } else if (piece != OCI_NEXT_PIECE || !lob.reading) {
        refuse("ORA-24801: illegal parameter value in OCI lob function (piece)");
    }
    // A text that came with its row (within the session's LOB prefetch) is read with no round
    // trip. Otherwise each piece call counts one.
    if (!lob.cameWithRow) {
        client::Traffic::instance().roundTrip("lob_read");
    }
    const std::size_t remaining = lob.text.size() - lob.readAt;
    std::size_t given = std::min<std::size_t>(remaining, capacity);
    // A character is never split between two pieces.
    while (given > 0 && given < remaining && continues(lob.text[lob.readAt + given])) {
        --given;
    }
    // With capacity 1 and a two-byte character next, given falls to 0 and the call is refused.
    // With nothing left (an empty text, or an offset past the end), zero bytes are given and the
    // read ends with OCI_SUCCESS.
    if (given == 0 && remaining > 0) {
        refuse(
            "ORA-24801: illegal parameter value in OCI lob function (the buffer holds no "
            "whole character)");
    }
    std::memcpy(buffer, lob.text.data() + lob.readAt, given);
    *byteAmount = given;
    if (charAmount != nullptr) {
        *charAmount = charactersIn(std::string_view(lob.text).substr(lob.readAt, given));
    }
    lob.readAt += given;
    if (lob.readAt < lob.text.size()) {
        return OCI_NEED_DATA;
    }
    // Clearing reading makes any further next piece fail until a new first piece.
    lob.reading = false;
    return OCI_SUCCESS;
}

// Replaces the stored value's text.
void store(OCILobLocator& lob, std::string text) {
    // Only a locator that a returning bind filled has a target; fetched ones are refused. The
    // target is written first, so if Write throws, the locator keeps its old text.
    if (!lob.target) {
        refuse("ORA-22920: row containing the LOB value is not locked");
    }
    lob.target->Write(text);
    lob.text = std::move(text);
}

}  // namespace

extern "C" {

sword OCILobRead2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                  oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* ctxp,
                  OCICallbackLobRead2 cbfp, ub2 /*csid*/, ub1 csfrm) {
    return guarded(errhp, [&] {
        OCILobLocator& lob = locatorOf(locp, svchp);
        if (ctxp != nullptr || cbfp != nullptr || csfrm != SQLCS_IMPLICIT) {
            refuse("ORA-24801: illegal parameter value in OCI lob function (polling only)");
        }
        return read(lob, byte_amtp, char_amtp, offset, bufp, bufl, piece);
    });
}

// The round trip is counted before store, so a refused write (ORA-22920) still counts one. The
// byte amount reported is buflen, and the character amount is counted from the bytes before they
// are moved.
sword OCILobWrite2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                   oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 buflen, ub1 piece,
                   void* ctxp, OCICallbackLobWrite2 cbfp, ub2 /*csid*/, ub1 csfrm) {
    return guarded(errhp, [&] {
        OCILobLocator& lob = locatorOf(locp, svchp);
        if (piece != OCI_ONE_PIECE || offset != 1 || ctxp != nullptr || cbfp != nullptr ||
            csfrm != SQLCS_IMPLICIT || (bufp == nullptr && buflen != 0)) {
            refuse(
                "ORA-24801: illegal parameter value in OCI lob function (the whole text is "
                "written in one piece from offset 1)");
        }
        client::Traffic::instance().roundTrip("lob_write");
        std::string text(static_cast<const char*>(bufp), buflen);
        const std::size_t characters = charactersIn(text);
        store(lob, std::move(text));
        if (byte_amtp != nullptr) {
            *byte_amtp = buflen;
        }
        if (char_amtp != nullptr) {
            *char_amtp = characters;
        }
        return OCI_SUCCESS;
    });
}

// newlen is in characters, and the bytes before character newlen + 1 are kept. So "aéb" with
// newlen 2 keeps "aé", newlen 0 empties it, and a length past the end keeps it all.
sword OCILobTrim2(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8 newlen) {
    return guarded(errhp, [&] {
        OCILobLocator& lob = locatorOf(locp, svchp);
        client::Traffic::instance().roundTrip("lob_trim");
        store(lob, lob.text.substr(0, byteOfCharacter(lob.text, newlen + 1)));
        return OCI_SUCCESS;
    });
}

}  // extern "C"

}  // namespace zut::oci
