// The shared naming service g_getNameConTrol: name, quality, configuration row, display
// name, kind and icon address of any configuration id, attribute texts, and the display name
// of an appraised equipment instance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/common/shellHooks.h"
#include "platform/value/Value.h"

class getNameConTrol {
  public:
    // By the id's kind. For a kind this service does not name, or an id whose row the local
    // configuration lacks, only `kind` is filled (nil for an id of no kind).
    CfgItemInfo getAllMsg(double cfgId) const;
    // The equipment row of an equipment id; nil for any other kind.
    Value getAllMsgEqu(double cfgId) const;
    // (name, text) of an attribute: AttDec without a value; else name, "+" for 0 or more,
    // the value, and "%" for an att_D row of nType 1.
    std::pair<std::string, std::string> getAttName(int64_t attId,
                                                   std::optional<double> value = {}) const;
    // (display name, colour index) of an equipment instance: the appraisal's name and "·"
    // before the name when appraised.
    std::pair<std::string, int> getZBName(const Value& record,
                                          std::optional<std::string> name = {}) const;
    // value1 of the goods_D row.
    Value getGoodsName(double id) const;
};

extern std::unique_ptr<getNameConTrol> g_getNameConTrol;
