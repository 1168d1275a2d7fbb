// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PreservateData.h"

#include "Exception.h"
#include "game/Game.h"
#include "store/StoreStream.h"

namespace {

template <std::size_t N>
void GetRecord(const std::vector<std::array<qint32, N>>& list, int index, int* dest) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw Exception(QStringLiteral("Index がデータの範囲を超えています。"));
    const auto& record = list[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < N; ++i)
        dest[i] = record[i];
}

template <std::size_t N> void AddRecord(std::vector<std::array<qint32, N>>& list, const int* src) {
    std::array<qint32, N> record;
    for (std::size_t i = 0; i < N; ++i)
        record[i] = src[i];
    list.push_back(record);
}

template <std::size_t N>
void ReadList(std::vector<std::array<qint32, N>>& list, TStoreReader& reader) {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // A record is appended only once all its numbers are read: an end marker in the
        // middle of a record fails in ReadInteger.
        std::array<qint32, N> record;
        for (auto& value : record)
            value = reader.ReadInteger();
        list.push_back(record);
    }
    reader.ReadListEnd();
}

template <std::size_t N>
void WriteList(const std::vector<std::array<qint32, N>>& list, TStoreWriter& writer) {
    writer.WriteListBegin();
    for (const auto& record : list)
        for (qint32 value : record)
            writer.WriteInteger(value);
    writer.WriteListEnd();
}

} // namespace

TPreservateData::TPreservateData(QObject* owner) : QObject(owner) {}

TPreservateData::~TPreservateData() = default;

QString TPreservateData::ClassName() {
    return QStringLiteral("TPreservateData");
}

int TPreservateData::Lt6Count() const {
    return static_cast<int>(FLt6.size());
}

int TPreservateData::MinCount() const {
    return static_cast<int>(FMin.size());
}

void TPreservateData::GetLt6(int index, int* dest6) const {
    GetRecord(FLt6, index, dest6);
}

void TPreservateData::GetMin(int index, int* dest5) const {
    GetRecord(FMin, index, dest5);
}

void TPreservateData::AddLt6(const int* six) {
    AddRecord(FLt6, six);
}

void TPreservateData::AddMin(const int* five) {
    AddRecord(FMin, five);
}

void TPreservateData::ClearLt6() {
    FLt6.clear();
    FLt6.shrink_to_fit();
}

void TPreservateData::ClearMin() {
    FMin.clear();
    FMin.shrink_to_fit();
}

int TPreservateData::Count(const TGame& game) const {
    return game.IsLoto6() ? Lt6Count() : MinCount();
}

void TPreservateData::Get(const TGame& game, int index, int* dest) const {
    if (game.IsLoto6())
        GetLt6(index, dest);
    else
        GetMin(index, dest);
}

void TPreservateData::Add(const TGame& game, const int* numbers) {
    if (game.IsLoto6())
        AddLt6(numbers);
    else
        AddMin(numbers);
}

void TPreservateData::Clear(const TGame& game) {
    if (game.IsLoto6())
        ClearLt6();
    else
        ClearMin();
}

void TPreservateData::ReadLt6(TStoreReader& reader) {
    ReadList(FLt6, reader);
}

void TPreservateData::ReadMin(TStoreReader& reader) {
    ReadList(FMin, reader);
}

void TPreservateData::WriteLt6(TStoreWriter& writer) const {
    WriteList(FLt6, writer);
}

void TPreservateData::WriteMin(TStoreWriter& writer) const {
    WriteList(FMin, writer);
}
