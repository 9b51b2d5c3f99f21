/*
 * Turns a finished layout into the text of one map file. Each slot becomes a rectangle object with
 * its zOrder as a custom property, the objects go into a single layer, and the layer goes into the
 * root. The ordered JSON type writes keys in the order they are assigned, so moving an assignment
 * changes the file.
 */
#include "tiled_export.h"

#include <nlohmann/json.hpp>

namespace mervalo::levelgen {
namespace {

// The editor's map grid: small cells so that the map covers every slot position.
constexpr int kMapTile = 10;
constexpr int kMapWidth = 170;
constexpr int kMapHeight = 150;

}  // namespace

std::string tiledJson(const LevelInfoRoot& layout, int level, const ExportStyle& style) {
  using Json = nlohmann::ordered_json;
  Json objects = Json::array();
  int id = 1;
  for (const auto& slot : layout.data) {
    // A list of name and value pairs becomes a JSON object, hence the double braces; the arrays
    // below are asked for by name.
    Json property = {{"name", "zOrder"}};
    if (style.valueAsString) {
      property["type"] = "string";
      property["value"] = std::to_string(slot.zOrder);
    } else {
      property["type"] = "int";
      property["value"] = slot.zOrder;
    }
    Json object;
    object["height"] = slot.height;
    object["id"] = id++;
    object["name"] = "";
    object["properties"] = Json::array({property});
    object["rotation"] = 0;
    object["type"] = "";
    object["visible"] = true;
    object["width"] = slot.width;
    // zOrder counts down from the top layer at 0, so this is the second layer from the top.
    if (style.halfOffsetLayer1 && slot.zOrder == 1) {
      object["x"] = slot.x + 0.5;
    } else {
      object["x"] = slot.x;
    }
    object["y"] = slot.y;
    objects.push_back(std::move(object));
  }
  Json layer;
  layer["draworder"] = "topdown";
  layer["id"] = 1;
  layer["name"] = "tiles";
  layer["objects"] = std::move(objects);
  layer["opacity"] = 1;
  layer["type"] = "objectgroup";
  layer["visible"] = true;
  layer["x"] = 0;
  layer["y"] = 0;

  Json root;
  root["compressionlevel"] = -1;
  root["height"] = kMapHeight;
  root["infinite"] = false;
  root["layers"] = Json::array({std::move(layer)});
  root["nextlayerid"] = 2;
  // The loop leaves id one past the last object's, the next free number; an empty layout gives 1.
  root["nextobjectid"] = id;
  root["orientation"] = "orthogonal";
  root["properties"] = Json::array({{{"name", "level"}, {"type", "int"}, {"value", level}}});
  root["renderorder"] = "right-down";
  root["tiledversion"] = "1.10.2";
  root["tileheight"] = kMapTile;
  root["tilesets"] = Json::array();
  root["tilewidth"] = kMapTile;
  root["type"] = "map";
  root["version"] = "1.10";
  root["width"] = kMapWidth;
  // Added after export by the level script, hence last.
  root["ColorType"] = layout.TypeCount;
  return root.dump(1) + "\n";
}

}  // namespace mervalo::levelgen
