// The record store g_batTbMsg of a dungeon fight: the unit records by battle id, the
// threat and damage tallies, the aura values of the line-up and the battle log. Shared by
// the simulation and the replay; visited in ascending battle id, the same in both.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleInfo.h"
#include "platform/value/Value.h"

// The battle log's lines, oldest first, in storage kept from line to line: a cleared log
// keeps its strings, and a new line is written into the string of a line cleared before or,
// on a full log, of the oldest line, which it evicts. So a warm log allocates nothing.
class batLogLines {
  public:
    using const_iterator = std::vector<std::string>::const_iterator;
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const std::string& operator[](size_t i) const { return lines_[i]; }
    const std::string& front() const { return lines_.front(); }
    const std::string& back() const { return lines_[n_ - 1]; }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.begin() + static_cast<std::ptrdiff_t>(n_); }
    // Adds a line at the end; a log of `max` lines first drops its oldest.
    void push(const std::string& line, size_t max);
    void set(size_t i, const std::string& line) { lines_[i] = line; }
    void clear() { n_ = 0; }

  private:
    std::vector<std::string> lines_;  // the first n_ are the log, the rest kept storage
    size_t n_ = 0;
};

class batTbMsg {
  public:
    using RoleMap = std::map<int, batRoleInfo>;

    // The stored record itself (callers change it in place), or nullptr.
    batRoleInfo* getBatInfo(int id) {
        if (static_cast<unsigned>(id) < kById) return byId_[static_cast<size_t>(id)];
        return findBatInfo(id);
    }
    const batRoleInfo* getBatInfo(int id) const {
        if (static_cast<unsigned>(id) < kById) return byId_[static_cast<size_t>(id)];
        return const_cast<batTbMsg*>(this)->findBatInfo(id);
    }
    // The record of an id of the direct slots without any call: `direct` says whether the
    // id has one (else nullptr, and getBatInfo looks it up).
    const batRoleInfo* directBatInfo(int id, bool& direct) const {
        direct = static_cast<unsigned>(id) < kById;
        return direct ? byId_[static_cast<size_t>(id)] : nullptr;
    }
    // The records in visiting order (change them through getBatInfo or eachRole).
    const RoleMap& getFbRoleMsg() const { return roles_; }
    template <class Fn>
    void eachRole(Fn fn) {
        for (batRoleInfo* r : order_) fn(*r);
    }
    // The records in visiting order, without walking the map.
    const std::vector<batRoleInfo*>& roles() const { return order_; }
    // Slices of roles() that hold every record of an id below 10 (the player's heroes) and
    // every record of an id above 100 (the monsters): the visiting order is ascending by
    // id, so each is a run at one end. A record outside the class may be in the slice
    // (callers test the id as before), none of the class is left out.
    struct Slice {
        batRoleInfo* const* b;
        batRoleInfo* const* e;
        batRoleInfo* const* begin() const { return b; }
        batRoleInfo* const* end() const { return e; }
        size_t size() const { return static_cast<size_t>(e - b); }
    };
    Slice idsBelow10() const { return {order_.data(), order_.data() + below10_}; }
    Slice idsAbove100() const { return {order_.data() + above100_, order_.data() + order_.size()}; }
    // Whether the two slices hold only records of their class (the ids followed their keys'
    // order when the slices were set).
    bool exactSides() const { return exactSides_; }
    // Changes whenever a record is stored or the store is emptied.
    uint64_t version() const { return version_; }
    // Stores the record under its id and returns the stored one.
    batRoleInfo& setBatInfo(const batRoleInfo& record);
    void setFbRoleMsg(RoleMap roles) {
        roles_ = std::move(roles);
        reindex();
    }
    // Empties the store; the records' storage (their nodes and buff lists) is kept for the
    // next fight's records.
    void cleanBatInfo();

    // Tallies (fbBatMsgKey). A value read is created as 0; an unknown tally id reads 0.
    double getFbBatMsg(int tally, int id);
    const std::map<int, double>& getFbBatMsg(int tally);
    void setFbBatMsg(int tally, int id, double value) {
        cell(tally, id) = value;
        wrote(tally, id);
    }
    void addFbBatMsg(int tally, int id, double value) {
        cell(tally, id) += value;
        wrote(tally, id);
    }
    // A unit's threat tally (the key of sortPlayerChouhen), created as 0.
    double threat(int id) { return cell(fbBatMsgKey::chouhenMath, id); }
    // The threat order of a list of n units of one class (0: ids below 10, 1: ids above
    // 100), kept for the next list of the same units (`picked`: which records of the class's
    // slice they are): the list kept written to out (true), or false. It holds while no
    // record was stored and no threat of that class was written since; where a threat was
    // written, the keys of the same units are read again in the kept order from the kept
    // cells, and where they strictly fall that order is what the sort of the store's order
    // gives (with no tie the order is unique): it is kept under the new stamp. Keys equal
    // or out of order: false. Whole arrays of 16 are copied (a fixed copy costs less than
    // one of n).
    bool keptThreatOrder(int cls, uint32_t picked, size_t n, int (&out)[16]) {
        ThreatOrder& k = threatOrder_[static_cast<size_t>(cls)];
        if (k.picked != picked) return false;
        if (const uint64_t stamp = threatStamp(cls); k.stamp != stamp) {
            if (k.version != version_ || k.stamp == ThreatOrder::kNone) return false;
            double prev = *k.cells[0];
            for (size_t i = 1; i < n; ++i) {
                const double key = *k.cells[i];
                if (!(prev > key)) return false;
                prev = key;
            }
            k.stamp = stamp;
        }
        std::memcpy(out, k.ids, sizeof k.ids);
        return true;
    }
    // The first n (at most 16) of ids, in order, with the addresses of their threat cells
    // (made when their keys were read; they hold until the tallies are emptied, which
    // drops the kept orders).
    void keepThreatOrder(int cls, uint32_t picked, const int (&ids)[16], size_t n) {
        ThreatOrder& k = threatOrder_[static_cast<size_t>(cls)];
        k.picked = picked;
        k.version = version_;
        k.stamp = n <= 16 ? threatStamp(cls) : ThreatOrder::kNone;
        std::memcpy(k.ids, ids, sizeof k.ids);
        for (size_t i = 0; i < n && i < 16; ++i) k.cells[i] = &cell(fbBatMsgKey::chouhenMath, ids[i]);
    }
    // The list of a side's living units (cls as above) in threat order, as the action's
    // gather of a run that holds its class alone made it, kept while the store's version,
    // the class's threat serial and the units' status serial (batDetail::statusSerial)
    // stand still: the ids written to out and their count to n (true), or false.
    [[gnu::always_inline]] bool keptSide(int cls, int (&out)[16], size_t& n) const {
        const SideList& k = sides_[static_cast<size_t>(cls)];
        if (k.stamp != sideStamp(cls)) return false;
        // In four copies of 16 bytes: one of 64 here is a string move, 17 instructions.
        std::memcpy(out, k.ids, 16);
        std::memcpy(out + 4, k.ids + 4, 16);
        std::memcpy(out + 8, k.ids + 8, 16);
        std::memcpy(out + 12, k.ids + 12, 16);
        n = k.n;
        return true;
    }
    // Where none of the kept list's units died or came back and no record was stored since
    // (only threats were written): the same units, and where their threat order kept for
    // them still holds (keptThreatOrder: another gather may have kept a newer one) that
    // list, written to out with its count (true, and kept as the side's list). Else false.
    bool keptSideUnits(int cls, int (&out)[16], size_t& n) {
        SideList& k = sides_[static_cast<size_t>(cls)];
        if (k.units != unitsStamp()) return false;
        if (k.n >= 2) {
            if (!keptThreatOrder(cls, k.picked, k.n, out)) return false;
            std::memcpy(k.ids, out, sizeof k.ids);
        } else {
            std::memcpy(out, k.ids, sizeof k.ids);
        }
        n = k.n;
        k.stamp = sideStamp(cls);
        return true;
    }
    // Keeps the list (the first n of ids, which the gather took from the records `picked`
    // of the class's slice).
    void keepSide(int cls, const int (&ids)[16], size_t n, uint32_t picked) {
        SideList& k = sides_[static_cast<size_t>(cls)];
        k.stamp = sideStamp(cls);
        k.units = unitsStamp();
        k.n = n;
        k.picked = picked;
        std::memcpy(k.ids, ids, sizeof k.ids);
    }
    void cleanFbBatMsg();
    double mathFbBatMsgAll(int tally, std::optional<double> minimum = std::nullopt);

    // Final attribute n of a unit (flag: without attribute buffs); nullopt without a record.
    std::optional<double> getPlayerAttFinally(int id, int n, bool noStatusBuf = false) const;
    // The same, 0 without a record (the form the engine's hot paths use).
    [[gnu::always_inline]] double fin(int id, int n, bool noStatusBuf = false) const {
        const batRoleInfo* r = getBatInfo(id);
        return r ? finOf(*r, n, noStatusBuf) : 0;
    }
    // The same for a record of this store.
    [[gnu::always_inline]] double finOf(const batRoleInfo& r, int n, bool noStatusBuf = false) const {
        return statusBufsAlways_ ? finalAtt(r, n, noStatusBuf, true, key28Counts_) : finalAtt(r, n, noStatusBuf);
    }
    // finOf(r, n) with attribute buffs, n in 1..40, for a loop that read the drive's serial
    // once: the kept value where finalAtt's first test would find it (this test implies
    // that one), else finOf itself.
    [[gnu::always_inline]] double finOfInDrive(const batRoleInfo& r, int n, uint64_t drive) const {
        const batFinalCache& c = r.finals;
        if (!statusBufsAlways_ && (c.valid[0] >> n & 1u) && c.drive == drive && r.statusMsg.empty())
            return c.v[0][static_cast<size_t>(n)];
        return finOf(r, n);
    }
    // Whether finOf counts attribute buffs whenever the unit holds them (finOfInDrive's
    // kept value is then never read).
    bool statusBufsAlways() const { return statusBufsAlways_; }
    // Kept per unit during a drive until the record is touched (its stamp moves) or the
    // next drive begins; a value computed with attribute buffs present also until a round
    // starts or stops running (records written outside the engine's own steps, as tests
    // do, are written between drives).
    [[gnu::always_inline]] static double finalAtt(const batRoleInfo& r, int n, bool noStatusBuf) {
        const batFinalCache& c = r.finals;
        const size_t k = noStatusBuf ? 1 : 0;
        // Bits are set only for 1..40 and only inside a drive, whose serial is never 0, so
        // a set bit with the running drive's serial is a value of this drive; touch()
        // clears them.
        if (static_cast<unsigned>(n - 1) < static_cast<unsigned>(batAtt::kCount) && (c.valid[k] >> n & 1u) &&
            c.drive == batDriveSerial() &&
            (r.statusMsg.empty() || c.running == batMath::runningRound().has_value()))
            return c.v[k][static_cast<size_t>(n)];
        return finalAttSlow(r, n, noStatusBuf);
    }
    static double finalAttSlow(const batRoleInfo& r, int n, bool noStatusBuf);
    static double keepFinalAtt(const batRoleInfo& r, int n, bool noStatusBuf);
    static double computeFinalAtt(const batRoleInfo& r, int n, bool noStatusBuf);
    // The rule itself, uncached, with the attribute buffs counted or not (statusBufsLive);
    // key28: counter (28) and combo (29) chance gain the key-28 attribute-buff sum, when
    // above 0, before the attribute buffs (the trial's reading).
    static double finalAtt(const batRoleInfo& r, int n, bool noStatusBuf, bool statusBufsLive,
                           bool key28 = false);
    // Critical damage scaled by the highest map reached (mathHuiXinHurt of the store).
    double mathHuiXinHurtMapScale(std::optional<double> raw = std::nullopt) const;

    batRoleInfo initHeroMsg(int64_t heroId) const;
    batRoleInfo initPetMsg(int64_t petId, const batRoleInfo* existing = nullptr) const;
    batRoleInfo initEnemyMsg(int64_t mapId, int64_t enemyId, int64_t floor, int pos) const;

    // Buff query: (value, count) of a buff with a count other than 0, (0, 0) with count 0,
    // nullopt when absent. Ids above 10000 or below 100 are attribute-buff keys.
    std::optional<std::pair<double, int>> getInfoBuf(int id, int buffId) const;
    // Its value, 0 when absent.
    double bufValue(int id, int buffId) const {
        if (buffId > 10000 || buffId < 100) {
            auto b = getInfoBuf(id, buffId);
            return b ? b->first : 0;
        }
        const batRoleInfo* r = getBatInfo(id);
        const batBufEntry* b = r ? r->buf(buffId) : nullptr;
        return b && b->count != 0 ? b->value : 0;
    }
    std::optional<std::pair<double, int>> getInfoStatusBuf(int id, int key) const;

    std::vector<int>& sortPlayerDPS(std::vector<int>& ids);
    std::vector<int>& sortPlayerChouhen(std::vector<int>& ids);
    std::vector<int>& sortPlayerDHp(std::vector<int>& ids);
    std::vector<int>& sortPlayerMinHp(std::vector<int>& ids);

    std::optional<double> getTbGuanghuanMSg(int key) const;
    const std::map<int, double>& getTbGuanghuanMSg() const { return aura_; }
    void setTbGuanghuanMSg(int key, double value);
    void cleanTbGuanghuanMSg() {
        while (!aura_.empty()) spareCells_.push_back(aura_.extract(aura_.begin()));
    }

    // The battle log, oldest first, kept to the last kMaxBatTextLines lines.
    std::optional<std::string> getTbTextMSg(size_t pos) const;
    const batLogLines& getTbTextMSg() const { return text_; }
    void setTbTextMSg(size_t pos, const std::string& line);
    void addTbTextMSg(const std::string& line);
    void cleanTbTextMSg() { text_.clear(); }

    // The hero's line-up slot 1-3.
    std::optional<int> getbatIndex(int64_t heroId) const;
    // The server's final hero attributes (the answer to dungeon operation 7).
    void mathRoleAttInfo(const Value& roleAttInfo);
    // A hero's health in the dungeon-run record.
    void setHeroHpMsg(int64_t heroId, double hp, std::optional<double> ratio = std::nullopt);
    // The health report, dungeon operation 8, with the outcome (1 won, 2 lost).
    void sendBatMsg(int outcome);
    // The pet store's record of the unit's pet, nil without one.
    Value getPetInfoByRoleID(int id) const;

    // Round-data table: nothing fills it.
    Value getBatTabMsg() const { return batTab_; }
    void setBatTabMsg(const Value& t) { batTab_ = t; }
    Value getBatMsgById(const Value& key) const { return batTab_.get(key); }

  protected:
    // A store whose attribute buffs count whenever the unit holds them (not only while a
    // dungeon fight runs).
    bool statusBufsAlways_ = false;
    // A store whose counter and combo chances read the key-28 sum (finalAtt's key28).
    bool key28Counts_ = false;

  private:
    // Every write of a threat moves its class's serial (0: ids below 10, 1: above 100, 2:
    // the others); emptying the tallies moves all three.
    void wrote(int tally, int id) {
        if (tally == fbBatMsgKey::chouhenMath) ++threatSerial_[id < 10 ? 0 : id > 100 ? 1 : 2];
    }
    std::array<uint64_t, 3> threatSerial_{};
    // The store's version plus the class's threat serial: both only ever grow, so the sum
    // is the same only while neither moved.
    uint64_t threatStamp(int cls) const { return version_ + threatSerial_[static_cast<size_t>(cls)]; }
    struct ThreatOrder {
        static constexpr uint64_t kNone = ~uint64_t{0};  // nothing kept
        uint32_t picked = 0;
        uint64_t version = 0;  // the store's version when kept
        uint64_t stamp = kNone;
        int ids[16] = {};
        // The threat cells of the first (picked's count) ids.
        double* cells[16] = {};
    };
    std::array<ThreatOrder, 2> threatOrder_{};
    // The three serials only ever grow: the sum is the same only while none moved.
    uint64_t unitsStamp() const { return version_ + batDetail::statusSerial; }
    uint64_t sideStamp(int cls) const { return unitsStamp() + threatSerial_[static_cast<size_t>(cls)]; }
    struct SideList {
        uint64_t stamp = ~uint64_t{0};  // nothing kept
        uint64_t units = ~uint64_t{0};
        size_t n = 0;
        uint32_t picked = 0;
        int ids[16] = {};
    };
    std::array<SideList, 2> sides_{};
    std::map<int, double>& tally(int id);
    // The tally's value for a unit, created as 0.
    double& cell(int t, int id) {
        const int slot = fastSlot(id);
        if (t >= 1 && t <= 3 && slot >= 0) {
            if (double* c = fastCells_[static_cast<size_t>(t)][static_cast<size_t>(slot)]) return *c;
        }
        return makeCell(t, id);
    }
    double& makeCell(int tally, int id);
    batRoleInfo* findBatInfo(int id);
    // Direct slots of the tally cells for the ids of a dungeon fight (0-15 and 1000-1015).
    static int fastSlot(int id) {
        if (id >= 0 && id < 16) return id;
        if (id >= 1000 && id < 1016) return 16 + id - 1000;
        return -1;
    }
    void reindex();
    uint64_t version_ = 0;
    // The records of ids 0..kById-1 (every id a dungeon fight uses: heroes, pets, monsters
    // from 1000) by id, nullptr for none; other ids go through the map. Rebuilt whenever
    // the map's structure changes; byIdSet_ lists the entries set, for the next rebuild to
    // clear.
    static constexpr unsigned kById = 1016;
    std::array<batRoleInfo*, kById> byId_{};
    std::vector<int> byIdSet_;
    std::vector<batRoleInfo*> order_;
    // Where the slices end and begin in order_ (set by reindex).
    size_t below10_ = 0, above100_ = 0;
    bool exactSides_ = false;
    RoleMap roles_;
    // Nodes of cleared records and tally entries, taken again before allocating new ones.
    std::vector<RoleMap::node_type> spareRoles_;
    std::vector<std::map<int, double>::node_type> spareCells_;
    // The cells of tallies 1..3 for the fast-slot ids (nullptr until made); map nodes stay
    // where they are, so the addresses hold until the tallies are cleaned.
    std::array<std::array<double*, 32>, 4> fastCells_{};
    std::map<int, std::map<int, double>> tallies_;
    std::map<int, double> aura_;
    batLogLines text_;
    Value batTab_ = Value::table();
    // The health report's tables, filled again for the next report (see sendBatMsg).
    Value reportHps_, reportStates_;
};

extern std::unique_ptr<batTbMsg> g_batTbMsg;

// Applies one server attribute entry {id, attValue} (hundredths) to a record; ids outside
// 1-40 and 1001-1040 and values that are not finite are refused (false) and logged.
bool batApplyServerAtt(batRoleInfo& r, int64_t heroId, const Value& att);

// The hero's entry of the run record's tbBatHeroInfo, nil when it has none (read without
// making an empty table).
Value batRunHeroEntry(int64_t heroId);

// The player's line-up (tbBatHero): three entries, {0, -1, -1} when absent.
std::array<int64_t, 4> batLineup();
