// The benchmark's operations on shapelib (libshp): DBFCreate/DBFAddField, the typed
// DBFWrite*Attribute calls, DBFReadStringAttribute, DBFClose.
//
// shapelib 1.5 formats 'D' fields as numbers (DBFWriteStringAttribute on one reads the text's
// bytes as a double and writes 0), so the date text goes in with DBFWriteAttributeDirectly,
// which copies a text into the field as it stands.
#include <shapefil.h>

#include <cstring>
#include <stdexcept>

#include "dbf_bench.h"

namespace zut::bench::shapelib {
namespace {

// Maps a benchmark field to shapelib's type. N with decimals becomes FTDouble and N without
// becomes FTInteger; for example, length 10 with 2 decimals gives FTDouble. D and L map to their
// own types, and everything else becomes FTString.
DBFFieldType typeOf(const BenchField& f) {
    switch (f.type) {
        case 'N': return f.decimals > 0 ? FTDouble : FTInteger;
        case 'D': return FTDate;
        case 'L': return FTLogical;
        default: return FTString;
    }
}

// Owns one DBFHandle. A null handle from DBFCreate or DBFOpen throws at construction with "cannot
// " + what. close() sets the handle to null, so an explicit close followed by the destructor, or
// the destructor alone on an exception path, calls DBFClose only once. Copying is deleted, so no
// two Handles hold the same handle.
class Handle {
  public:
    explicit Handle(DBFHandle h, const std::string& what) : h_(h) {
        if (h_ == nullptr) {
            throw std::runtime_error("shapelib: cannot " + what);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    DBFHandle get() const { return h_; }
    void close() {
        if (h_ != nullptr) {
            DBFClose(h_);
            h_ = nullptr;
        }
    }

  private:
    DBFHandle h_;
};

// The index is 0-based. ByNumber hands it to shapelib unchanged. ByName runs DBFGetFieldIndex on
// kFields[index].name on every call, so that mode pays a name search for each value.
template <FieldAccess access>
int field(DBFHandle h, int index) {
    if constexpr (access == FieldAccess::ByNumber) {
        return index;
    } else {
        return DBFGetFieldIndex(h, kFields[static_cast<std::size_t>(index)].name);
    }
}

// Record n is written to shapelib row n - 1, because shapelib numbers rows from 0; writing the row
// one past the last appends it. Each write's result is folded into ok with &=, so every write
// still runs and a single throw after the loop reports any failure.
template <FieldAccess access>
void appendAll(DBFHandle h, std::uint32_t records, const ValueMaker& maker) {
    RecordValues v;
    bool ok = true;
    for (std::uint32_t n = 1; n <= records; ++n) {
        maker.make(n, v);
        const int r = static_cast<int>(n - 1);
        ok &= DBFWriteIntegerAttribute(h, r, field<access>(h, 0), v.sifra) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 1), v.koda.c_str()) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 2), v.naziv.c_str()) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 3), v.opis.c_str()) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 4), v.kraj.c_str()) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 5), v.ulica.c_str()) != 0;
        ok &= DBFWriteDoubleAttribute(h, r, field<access>(h, 6), v.cena) != 0;
        ok &= DBFWriteDoubleAttribute(h, r, field<access>(h, 7), v.kolicina) != 0;
        // Not const in shapelib's signature; it only reads the text.
        ok &= DBFWriteAttributeDirectly(h, r, field<access>(h, 8),
                                        const_cast<char*>(v.datum.c_str())) != 0;
        // aktiven is passed as the char itself.
        ok &= DBFWriteLogicalAttribute(h, r, field<access>(h, 9), v.aktiven) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 10), v.status.c_str()) != 0;
        ok &= DBFWriteStringAttribute(h, r, field<access>(h, 11), v.opomba.c_str()) != 0;
    }
    if (!ok) {
        throw std::runtime_error("shapelib: a value did not fit its field");
    }
}

// Takes the record and field counts from the open file and reads rows 0 to records - 1. In the
// ByName branch, field f maps to kFields[f], the same 0-based order in which append adds the
// fields.
template <FieldAccess access>
void scanAll(DBFHandle h, ScanTotals& totals) {
    const int records = DBFGetRecordCount(h);
    const int fields = DBFGetFieldCount(h);
    for (int r = 0; r < records; ++r) {
        for (int f = 0; f < fields; ++f) {
            // strlen runs before the next read, because the returned text sits in a buffer that
            // shapelib reuses from one read to the next.
            const char* value = DBFReadStringAttribute(h, r, field<access>(h, f));
            const std::size_t length = std::strlen(value);
            totals.length += length;
            totals.lengthTrimmed += length;  // shapelib trims leading blanks itself
            ++totals.values;
        }
        ++totals.records;
    }
}

}  // namespace

// Fields are added in kFields order, which makes shapelib's index i equal to kFields[i], as
// field<ByNumber> requires. A failed DBFAddField throws with the field's name, and the Handle's
// destructor closes the file.
void append(const std::string& path, std::uint32_t records, FieldAccess access,
            const ValueMaker& maker) {
    Handle h(DBFCreate(path.c_str()), "create " + path);
    for (const BenchField& f : kFields) {
        if (DBFAddField(h.get(), f.name, typeOf(f), f.length, f.decimals) < 0) {
            throw std::runtime_error(std::string("shapelib: cannot add field ") + f.name);
        }
    }
    if (access == FieldAccess::ByNumber) {
        appendAll<FieldAccess::ByNumber>(h.get(), records, maker);
    } else {
        appendAll<FieldAccess::ByName>(h.get(), records, maker);
    }
    h.close();
}

// Opens the file read-only ("rb") and scans every record with the chosen access.
ScanTotals scan(const std::string& path, FieldAccess access) {
    Handle h(DBFOpen(path.c_str(), "rb"), "open " + path);
    ScanTotals totals;
    if (access == FieldAccess::ByNumber) {
        scanAll<FieldAccess::ByNumber>(h.get(), totals);
    } else {
        scanAll<FieldAccess::ByName>(h.get(), totals);
    }
    h.close();
    return totals;
}

SeekResults seek(const std::string& path, const std::vector<int>& sifras) {
    // No search in shapelib: read the field of each record from the first on and compare;
    // DBFReadStringAttribute hands the value out trimmed.
    Handle h(DBFOpen(path.c_str(), "rb"), "open " + path);
    // The key is the plain decimal text because the value read back is trimmed. Each result is the
    // 1-based record number of the first match, or -1 when no record matches; a match in row 0
    // gives 1. Every key rescans from row 0, so the work grows with records times keys.
    const int records = DBFGetRecordCount(h.get());
    const int sifraField = DBFGetFieldIndex(h.get(), kSearchField);
    SeekResults found;
    for (int sifra : sifras) {
        const std::string key = std::to_string(sifra);
        std::int64_t at = -1;
        for (int r = 0; r < records; ++r) {
            if (key == DBFReadStringAttribute(h.get(), r, sifraField)) {
                at = r + 1;
                break;
            }
        }
        found.push_back(at);
    }
    h.close();
    return found;
}

}  // namespace zut::bench::shapelib
