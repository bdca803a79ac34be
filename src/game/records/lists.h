#pragma once

// Small helpers for the lists that records are made of.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace pertasa {

/// The array's elements, each passed through `read`; empty for anything but an array.
template <class Read>
auto readList(const Json& array, Read read) {
    std::vector<std::invoke_result_t<Read, const Json&>> list;
    for (const Json& element : array) list.push_back(read(element));
    return list;
}

/// The array's elements as records, each filled by its reader: `readRecords(json, &Match::FromJson)`.
template <class Record>
std::vector<Record> readRecords(const Json& array, void (Record::*read)(const Json&)) {
    std::vector<Record> records;
    for (const Json& element : array) (records.emplace_back().*read)(element);
    return records;
}

inline std::vector<int> intList(const Json& array) {
    return readList(array, [](const Json& element) { return element.asInt(); });
}

inline std::vector<float> floatList(const Json& array) {
    return readList(array, [](const Json& element) { return element.asFloat(); });
}

inline std::vector<std::string> stringList(const Json& array) {
    return readList(array, [](const Json& element) { return element.asString(); });
}

template <class Range, class Value>
bool holds(const Range& range, const Value& value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

/// The elements that pass, in their order.
template <class T, class Passes>
std::vector<T> filtered(const std::vector<T>& list, Passes passes) {
    std::vector<T> kept;
    std::copy_if(list.begin(), list.end(), std::back_inserter(kept), std::ref(passes));
    return kept;
}

/// Swaps each element with every later one that `goesBefore` it. The order in which this leaves equal elements shows
/// on screens and in line-ups, and no library sort gives the same.
template <class T, class GoesBefore>
void exchangeSort(std::vector<T>& list, GoesBefore goesBefore) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (goesBefore(list[j], list[i])) std::swap(list[i], list[j]);
        }
    }
}

}  // namespace pertasa
