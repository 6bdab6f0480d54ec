// The words the demo's rows are made of: the departments of a hospital, laboratory analytes
// and specimens, clinical services, materials, tax rates, places and people. The tables the demo
// scales combine these lists by row number, so that row N always reads the same.
#pragma once

#include <span>
#include <string>

#include "demo/demo_plan.h"

namespace zut::db::demo {

struct DepartmentWords {
    const char* code;  // CODE_031
    const char* name;
    Difference target;  // how a target holds it
};

struct AnalyteWords {
    const char* code;  // the stem of CODE_055
    const char* name;
    const char* unit;
    double low;  // reference interval
    double high;
    const char* groups;  // the work groups that hold its code, by letter (see demo_groups.cpp)
};

struct SpecimenWords {
    const char* suffix;  // appended to the analyte's code
    const char* name;    // appended to the analyte's name, after " – "; empty for the serum
};

struct ClinicalServiceWords {
    const char* name;
    const char* article;  // CODE_010 of the material it uses, or empty
};

struct ArticleWords {
    const char* code;  // CODE_010
    const char* name;
    Difference target;  // how a target holds it
};

struct TaxWords {
    const char* code;  // CODE_170
    const char* name;
    double rate;
    Difference target;  // how a target holds it
};

struct MaterialWords {
    const char* name;
    const char* package;
    double price;
};

struct PlaceWords {
    const char* postCode;
    const char* name;
    const char* region;
};

std::span<const DepartmentWords> departments();
std::span<const AnalyteWords> analytes();
std::span<const SpecimenWords> specimens();
std::span<const ClinicalServiceWords> clinicalServices();
std::span<const ArticleWords> articles();
std::span<const TaxWords> taxes();
std::span<const MaterialWords> materials();
std::span<const PlaceWords> places();
std::span<const char* const> firstNames();
std::span<const char* const> surnames();

// Entry `index` of a list, going round when the index passes its end.
template <typename T>
const T& cycled(std::span<const T> list, long long index) {
    return list[static_cast<std::size_t>(index) % list.size()];
}

}  // namespace zut::db::demo
