#pragma once
#include "engine/storage/KeyValueStore.h"

// One action of the game (a purchase, a reward and the state it pays for): every save made while it is
// open is committed with the others or not at all.
class SaveBatch {
public:
    SaveBatch() : transaction_(engine::Prefs::Store()) {}
    bool Commit() { return transaction_.Commit(); }

private:
    engine::KeyValueStore::Transaction transaction_;
};
