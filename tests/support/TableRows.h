#pragma once
// Rows of a parameterised test table carry a `name`: it names each generated test and is what
// GoogleTest prints for the row ("GetParam() = ..."), so a failure says which case failed.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace testsupport {

// The row's name as a test name: letters, digits and '_' only.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        std::string name(info.param.name);
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    }
};

}  // namespace testsupport

// Declares, beside the row type (GoogleTest finds it by argument-dependent lookup), a printer that
// shows the row as its name.
#define TABLE_ROW_PRINTS_ITS_NAME(Row) \
    [[maybe_unused]] inline void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
