// Schema model: finishing (sorting, resolving) and the schema bundle.
#include "platform/codec/Schema.h"

#include <algorithm>

#include "platform/codec/RecordCodec.h"

namespace pf::codec {

const FieldDef* TypeDef::fieldByTag(int tag) const {
    auto it = byTag.find(tag);
    return it == byTag.end() ? nullptr : &fields[it->second];
}

void Schema::finish() {
    std::sort(types.begin(), types.end(),
              [](const TypeDef& a, const TypeDef& b) { return a.name < b.name; });
    std::sort(protocols.begin(), protocols.end(),
              [](const ProtocolDef& a, const ProtocolDef& b) { return a.tag < b.tag; });
    index_.clear();
    for (size_t i = 0; i < types.size(); ++i) {
        if (!index_.emplace(types[i].name, i).second)
            throw SchemaError("redefined " + types[i].name);
    }
    for (auto& t : types) {
        std::sort(t.fields.begin(), t.fields.end(),
                  [](const FieldDef& a, const FieldDef& b) { return a.tag < b.tag; });
        t.byTag.clear();
        for (size_t i = 0; i < t.fields.size(); ++i) {
            if (!t.byTag.emplace(t.fields[i].tag, i).second)
                throw SchemaError("redefine tag " + std::to_string(t.fields[i].tag) + " in type " +
                                  t.name);
        }
    }
    for (auto& t : types) {
        for (auto& f : t.fields) {
            f.typeIndex = -1;
            f.keyTag = -1;
            f.nameKey = Value(f.name);
            f.keyKey = f.key.empty() ? Value() : Value(f.key);
            if (f.kind != Kind::Record) continue;
            f.typeIndex = indexOf(f.typeName);
            if (f.typeIndex < 0)
                throw SchemaError("Undefined type " + f.typeName + " in type " + t.name);
            if (f.key.empty()) continue;
            const TypeDef& elem = types[static_cast<size_t>(f.typeIndex)];
            for (const auto& ef : elem.fields) {
                if (ef.name == f.key && !ef.array && ef.kind != Kind::Record) f.keyTag = ef.tag;
            }
            if (f.keyTag < 0) throw SchemaError("Invalid map index :" + f.key);
        }
    }
    for (const auto& p : protocols) {
        if (!p.request.empty() && indexOf(p.request) < 0)
            throw SchemaError("Protocol " + p.name + " request type " + p.request + " not found");
        if (!p.response.empty() && indexOf(p.response) < 0)
            throw SchemaError("Protocol " + p.name + " response type " + p.response + " not found");
    }
}

const TypeDef* Schema::find(std::string_view fullName) const {
    int i = indexOf(fullName);
    return i < 0 ? nullptr : &types[static_cast<size_t>(i)];
}

int Schema::indexOf(std::string_view fullName) const {
    auto it = index_.find(fullName);
    return it == index_.end() ? -1 : static_cast<int>(it->second);
}

namespace {

// The bundle's own layouts, written with the record encoder.
std::shared_ptr<const Schema> bundleLayouts() {
    auto s = std::make_shared<Schema>();
    auto field = [](std::string name, int tag, Kind kind, std::string type = {},
                    bool array = false) {
        FieldDef f;
        f.name = std::move(name);
        f.tag = tag;
        f.kind = kind;
        f.typeName = std::move(type);
        f.array = array;
        return f;
    };
    s->types.push_back({"field",
                        {field("name", 0, Kind::String), field("buildin", 1, Kind::Integer),
                         field("type", 2, Kind::Integer), field("tag", 3, Kind::Integer),
                         field("array", 4, Kind::Boolean), field("key", 5, Kind::Integer)},
                        {}});
    s->types.push_back(
        {"type",
         {field("name", 0, Kind::String), field("fields", 1, Kind::Record, "field", true)},
         {}});
    s->types.push_back({"protocol",
                        {field("name", 0, Kind::String), field("tag", 1, Kind::Integer),
                         field("request", 2, Kind::Integer), field("response", 3, Kind::Integer)},
                        {}});
    s->types.push_back({"group",
                        {field("type", 0, Kind::Record, "type", true),
                         field("protocol", 1, Kind::Record, "protocol", true)},
                        {}});
    s->finish();
    return s;
}

// A tag, type position or key tag must fit in a slot.
int64_t slotNumber(int64_t n, const std::string& what) {
    if (n < 0 || n > 32766) throw SchemaError(what + " " + std::to_string(n) + " out of range");
    return n;
}

}  // namespace

void checkBundle(const Schema& schema) {
    // The order of buildBundle's walk, so that the first fault found is the same.
    for (const auto& t : schema.types) {
        for (const auto& f : t.fields) {
            if (f.kind == Kind::Integer && f.decimals > 0) slotNumber(f.decimals, "decimal");
            if (f.kind == Kind::Record) {
                if (f.typeIndex < 0)
                    throw SchemaError("Undefined type " + f.typeName + " in type " + t.name);
                slotNumber(f.typeIndex, "type index");
            }
            slotNumber(f.tag, "tag");
            if (f.isMap()) {
                if (f.keyTag < 0) throw SchemaError("Invalid map index :" + f.key);
                slotNumber(f.keyTag, "key tag");
            }
        }
    }
    for (const auto& p : schema.protocols) {
        slotNumber(p.tag, "tag");
        for (const std::string* type : {&p.request, &p.response}) {
            if (type->empty()) continue;
            const int i = schema.indexOf(*type);
            if (i < 0)
                throw SchemaError("Protocol " + p.name +
                                  (type == &p.request ? " request type " : " response type ") +
                                  *type + " not found");
            slotNumber(i, "type index");
        }
    }
}

std::string buildBundle(const Schema& schema) {
    static const RecordCodec layouts(bundleLayouts());
    checkBundle(schema);
    Value group = Value::table();
    if (!schema.types.empty()) {
        Value types = Value::table();
        for (const auto& t : schema.types) {
            Value type = Value::object({{"name", t.name}});
            if (!t.fields.empty()) {
                Value fields = Value::table();
                for (const auto& f : t.fields) {
                    Value rec = Value::object({{"name", f.name}});
                    switch (f.kind) {
                        case Kind::Integer:
                            rec.set("buildin", 0);
                            if (f.decimals > 0) rec.set("type", f.decimals);
                            break;
                        case Kind::Boolean:
                            rec.set("buildin", 1);
                            break;
                        case Kind::String:
                            rec.set("buildin", 2);
                            break;
                        case Kind::Binary:
                            rec.set("buildin", 2);
                            rec.set("type", 1);
                            break;
                        case Kind::Record:
                            rec.set("type", f.typeIndex);
                            break;
                    }
                    rec.set("tag", f.tag);
                    if (f.array) rec.set("array", true);
                    if (f.isMap()) rec.set("key", f.keyTag);
                    fields.push(rec);
                }
                type.set("fields", fields);
            }
            types.push(type);
        }
        group.set("type", types);
    }
    if (!schema.protocols.empty()) {
        Value protos = Value::table();
        for (const auto& p : schema.protocols) {
            Value rec = Value::object({{"name", p.name}, {"tag", p.tag}});
            if (!p.request.empty()) rec.set("request", schema.indexOf(p.request));
            if (!p.response.empty()) rec.set("response", schema.indexOf(p.response));
            protos.push(rec);
        }
        group.set("protocol", protos);
    }
    std::string err;
    auto bytes = layouts.encode("group", group, &err);
    if (!bytes) throw SchemaError("bundle: " + err);
    return *bytes;
}

}  // namespace pf::codec
