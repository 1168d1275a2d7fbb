// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PreservateData.h"

#include "Exception.h"
#include "game/Game.h"
#include "store/StoreStream.h"

#include <algorithm>

namespace {

const std::vector<qint32> NoDraws;

[[noreturn]] void RaiseIndexError() {
    throw Exception(QStringLiteral("Index がデータの範囲を超えています。"));
}

std::ptrdiff_t Offset(const TGame& game, int index) {
    return static_cast<std::ptrdiff_t>(index) * game.Count();
}

} // namespace

TPreservateData::TPreservateData(QObject* owner) : QObject(owner) {}

TPreservateData::~TPreservateData() = default;

QString TPreservateData::ClassName() {
    return QStringLiteral("TPreservateData");
}

std::vector<qint32>& TPreservateData::List(const TGame& game) {
    return FLists[&game];
}

const std::vector<qint32>* TPreservateData::FindList(const TGame& game) const {
    const auto it = FLists.constFind(&game);
    return it == FLists.cend() ? &NoDraws : &it.value();
}

int TPreservateData::Count(const TGame& game) const {
    return static_cast<int>(FindList(game)->size() / static_cast<std::size_t>(game.Count()));
}

void TPreservateData::Get(const TGame& game, int index, int* dest) const {
    if (index < 0 || index >= Count(game))
        RaiseIndexError();
    std::copy_n(Draw(game, index), game.Count(), dest);
}

const qint32* TPreservateData::Draw(const TGame& game, int index) const {
    return FindList(game)->data() + Offset(game, index);
}

void TPreservateData::Add(const TGame& game, const int* numbers) {
    std::vector<qint32>& list = List(game);
    list.insert(list.end(), numbers, numbers + game.Count());
}

void TPreservateData::Set(const TGame& game, int index, const int* numbers) {
    if (index < 0 || index >= Count(game))
        RaiseIndexError();
    std::copy_n(numbers, game.Count(), List(game).begin() + Offset(game, index));
}

void TPreservateData::Insert(const TGame& game, int index, const int* numbers) {
    if (index < 0 || index > Count(game))
        RaiseIndexError();
    std::vector<qint32>& list = List(game);
    list.insert(list.begin() + Offset(game, index), numbers, numbers + game.Count());
}

void TPreservateData::Remove(const TGame& game, int index) {
    if (index < 0 || index >= Count(game))
        RaiseIndexError();
    std::vector<qint32>& list = List(game);
    const auto first = list.begin() + Offset(game, index);
    list.erase(first, first + game.Count());
}

void TPreservateData::Clear(const TGame& game) {
    FLists.remove(&game);
}

void TPreservateData::Read(const TGame& game, TStoreReader& reader) {
    // A draw is appended only once all its numbers are read: an end marker in the middle of a
    // draw fails as a value of the wrong kind.
    reader.ReadIntegerGroups(game.Count(), List(game));
}

void TPreservateData::Write(const TGame& game, TStoreWriter& writer) const {
    const std::vector<qint32>& list = *FindList(game);
    writer.WriteListBegin();
    writer.WriteIntegers(list.data(), list.size());
    writer.WriteListEnd();
}

int TPreservateData::Lt6Count() const {
    return Count(TGame::Loto6());
}

int TPreservateData::MinCount() const {
    return Count(TGame::MiniLoto());
}

void TPreservateData::GetLt6(int index, int* dest6) const {
    Get(TGame::Loto6(), index, dest6);
}

void TPreservateData::GetMin(int index, int* dest5) const {
    Get(TGame::MiniLoto(), index, dest5);
}

void TPreservateData::AddLt6(const int* six) {
    Add(TGame::Loto6(), six);
}

void TPreservateData::AddMin(const int* five) {
    Add(TGame::MiniLoto(), five);
}

void TPreservateData::ClearLt6() {
    Clear(TGame::Loto6());
}

void TPreservateData::ClearMin() {
    Clear(TGame::MiniLoto());
}

void TPreservateData::ReadLt6(TStoreReader& reader) {
    Read(TGame::Loto6(), reader);
}

void TPreservateData::ReadMin(TStoreReader& reader) {
    Read(TGame::MiniLoto(), reader);
}

void TPreservateData::WriteLt6(TStoreWriter& writer) const {
    Write(TGame::Loto6(), writer);
}

void TPreservateData::WriteMin(TStoreWriter& writer) const {
    Write(TGame::MiniLoto(), writer);
}
