/*
 * Converts a finished plan into a model tree, one top-level node per kind of content, and reads
 * the plan without changing it. Ground, roads and water become indexed meshes, while the rest is
 * made of boxes that refer to materials by their WorldMat number. Ground and trees take their
 * heights from groundHeight(), so they agree with each other, and roads use their own points. Node
 * names come from the plan where it supplies them, as with lamps, icons, boats and buoys.
 */
#include "tools/worldgen/WorldModel.h"

#include <cmath>
#include <memory>

#include "tools/worldgen/Scenery.h"

namespace worldgen {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using fbxgen::BoxDesc;
using fbxgen::MaterialDesc;
using fbxgen::MeshDesc;
using fbxgen::NodeDesc;

namespace {

constexpr size_t kChunk = 40;  // buildings or trees per mesh node

MaterialDesc mat(std::string name, Color c, std::string texture = {}) {
    MaterialDesc m;
    m.name = std::move(name);
    m.color = c;
    m.texture = std::move(texture);
    return m;
}

NodeDesc node(std::string name, Vec3 position = {}, float yaw = 0) {
    NodeDesc n;
    n.name = std::move(name);
    n.position = position;
    n.euler = {0, yaw, 0};
    return n;
}

// The box sits at the node's own origin, so position and yaw belong to the node and the box turns
// about its centre.
NodeDesc boxNode(std::string name, Vec3 position, Vec3 size, float yaw, int material) {
    NodeDesc n = node(std::move(name), position, yaw);
    n.boxes.push_back({{}, size, material});
    return n;
}

// b follows a along X and c follows a along Z. Handing the rows over in another order would turn
// the face downwards.
void quad(MeshDesc& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a b / c d in rows; clockwise seen from above in the left-handed space.
    m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
}

NodeDesc ground(const MapPlan& plan) {
    auto m = std::make_shared<MeshDesc>();
    m->material = Grass;
    // Rounded up, so the grid covers the whole extent and may pass max by less than a cell: 1005 m
    // with 10 m cells gives 101 cells.
    const int nx = int(std::ceil((plan.max.x - plan.min.x) / plan.groundCell));
    const int nz = int(std::ceil((plan.max.y - plan.min.y) / plan.groundCell));
    // One more vertex than cells each way, stored row by row along X.
    std::vector<float> h(size_t((nx + 1) * (nz + 1)));
    auto at = [&](int i, int k) -> float& { return h[size_t(k * (nx + 1) + i)]; };
    // All heights are filled in first, because each normal below needs the neighbours on both
    // sides.
    for (int k = 0; k <= nz; ++k)
        for (int i = 0; i <= nx; ++i)
            at(i, k) = groundHeight(plan, plan.min.x + float(i) * plan.groundCell,
                                    plan.min.y + float(k) * plan.groundCell);
    for (int k = 0; k <= nz; ++k)
        for (int i = 0; i <= nx; ++i) {
            float x = plan.min.x + float(i) * plan.groundCell, z = plan.min.y + float(k) * plan.groundCell;
            // The clamped indices keep border vertices from reading outside the grid.
            float dx = at(std::min(i + 1, nx), k) - at(std::max(i - 1, 0), k);
            float dz = at(i, std::min(k + 1, nz)) - at(i, std::max(k - 1, 0));
            m->positions.push_back({x, at(i, k), z});
            // Normal from the height difference across two cells. With 10 m cells and a 2 m rise
            // towards +X it is (-2, 20, 0) before normalising, so it leans away from the rise.
            m->normals.push_back(Vec3{-dx, 2 * plan.groundCell, -dz}.normalized());
            // World position drives the texture, which repeats every 8 m without a seam between
            // cells.
            m->uvs.push_back({x / 8, z / 8});
        }
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            uint32_t a = uint32_t(k * (nx + 1) + i);
            quad(*m, a, a + 1, a + uint32_t(nx + 1), a + uint32_t(nx + 2));
        }
    NodeDesc n = node("Terreno");
    n.mesh = m;
    return n;
}

NodeDesc roadStrip(const Road& road) {
    auto m = std::make_shared<MeshDesc>();
    m->material = Asphalt;
    float s = 0;
    for (size_t i = 0; i < road.points.size(); ++i) {
        // Takes the direction from the previous point to the next, so both edges follow a bend
        // evenly; at the ends the single neighbouring segment decides.
        Vec3 d = (road.points[std::min(i + 1, road.points.size() - 1)] - road.points[i > 0 ? i - 1 : 0]);
        Vec3 r = RoadNetwork::right(d) * RoadNetwork::kHalfWidth;
        // Running length along the road, so the texture keeps its scale whatever the spacing of
        // the points.
        if (i > 0) s += engine::distance(road.points[i - 1], road.points[i]);
        for (float side : {-1.0f, 1.0f}) {
            m->positions.push_back(road.points[i] + r * side);
            m->normals.push_back(Vec3::up());
            m->uvs.push_back({side < 0 ? 0.0f : 1.0f, s / 8});
        }
        if (i > 0) {
            // Point i owns vertices 2i (left) and 2i + 1 (right), so `a` is the left vertex of the
            // previous row and a + 2 that of this one.
            uint32_t a = uint32_t(2 * (i - 1));
            // Rows run along the road: left, right; the winding keeps the top face up.
            m->indices.insert(m->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    NodeDesc n = node("Estrada_" + road.name);
    n.mesh = m;
    return n;
}

// Groups buildings by wall material, then into chunks of at most kChunk. Only Wall0 to Wall3 are
// visited, so a building with another material would not appear.
NodeDesc buildings(const MapPlan& plan) {
    NodeDesc holder = node("Predios");
    for (int material = Wall0; material <= Wall3; ++material) {
        NodeDesc chunk;
        // Stores the current chunk if it holds anything and starts a fresh one. The number in the
        // name is the count of chunks stored so far over all materials, so names don't repeat.
        auto flush = [&] {
            if (!chunk.children.empty()) holder.add(std::move(chunk));
            chunk = node("Predios" + std::to_string(material - Wall0) + "_" + std::to_string(holder.children.size()));
        };
        // Nothing is stored here; the call only names the first chunk of this material.
        flush();
        for (const Building& b : plan.buildings) {
            if (b.material != material) continue;
            // The box is 1 m taller and its centre 0.5 m lower, so the top stays at the planned
            // height and the base goes 1 m into the ground, hiding gaps on a slope. A 9 m building
            // spans -1 to 9.
            chunk.add(boxNode(chunk.name + "_" + std::to_string(chunk.children.size()),
                              b.floor + Vec3{0, b.size.y / 2 - 0.5f, 0}, b.size + Vec3{0, 1, 0}, b.yaw, material));
            if (chunk.children.size() == kChunk) flush();
        }
        // Stores the last, partly filled chunk.
        flush();
    }
    return holder;
}

NodeDesc trees(const MapPlan& plan) {
    NodeDesc holder = node("Arvores");
    for (size_t first = 0; first < plan.trees.size(); first += kChunk) {
        std::string id = std::to_string(first / kChunk + 1);
        NodeDesc crowns = node("ArvoreCopas" + id), trunks = node("ArvoreTroncos" + id);
        for (size_t i = first; i < std::min(first + kChunk, plan.trees.size()); ++i) {
            Vec3 p = plan.trees[i];
            // The planned height is bare terrain; near roads and pads the ground is moved, so the
            // tree has to be set on it again.
            p.y = groundHeight(plan, p.x, p.z);
            // Heights run 4 to 8 m by position in the list, so reordering the trees changes them.
            // The crown starts 0.5 m below the trunk's top, which leaves no gap.
            float tall = 4 + float(i % 5);
            trunks.boxes.push_back({p + Vec3{0, tall / 2, 0}, {0.5f, tall, 0.5f}, Trunk});
            crowns.boxes.push_back({p + Vec3{0, tall + 1.5f, 0}, {4, 4, 4}, Leaves});
        }
        holder.add(std::move(crowns));
        holder.add(std::move(trunks));
    }
    return holder;
}

NodeDesc lamps(const MapPlan& plan) {
    NodeDesc holder = node("Postes");
    for (size_t i = 0; i < plan.lampPosts.size(); ++i) {
        // Posts and light names are paired by index, so the layout needs a name for every post.
        const std::string light = plan.layout.lamps[i];
        // Drops the leading "Luz" and keeps the rest, so "Luz_A1" gives "Poste_A1" and "Braco_A1".
        NodeDesc post = node("Poste" + light.substr(3), plan.lampPosts[i].position, plan.lampPosts[i].yaw);
        post.boxes.push_back({{0, 3.6f, 0}, {0.22f, 7.2f, 0.22f}, Post});
        NodeDesc arm = boxNode("Braco" + light.substr(3), {0, 7.1f, 1.1f}, {0.15f, 0.15f, 2.2f}, 0, Post);
        post.add(std::move(arm));
        // This node carries the layout's light name unchanged. It hangs 2 m out along the arm;
        // with the post 5.5 m from the centre line, that is 3.5 m from it and over the road.
        post.add(boxNode(light, {0, 6.9f, 2.0f}, {0.6f, 0.2f, 0.5f}, 0, Bulb));
        holder.add(std::move(post));
    }
    return holder;
}

NodeDesc pads(const MapPlan& plan) {
    NodeDesc holder = node("Patios");
    for (const Pad& p : plan.pads)
        holder.add(boxNode(p.name, p.center + Vec3{0, -0.1f, 0}, {p.size.x, 0.3f, p.size.y}, p.yaw, p.material));
    for (const Prop& p : plan.props) holder.add(boxNode(p.name, p.center, p.size, p.yaw, p.material));
    return holder;
}

// Upright, facing +Z: the minimap turns each icon to look at its camera overhead, so the face lies flat then.
NodeDesc icons(const MapPlan& plan) {
    NodeDesc holder = node("IconesTrabalho");
    // The icon hangs 40 m above its zone and ignores the zone's yaw, so all of them face the same
    // way.
    for (const JobZone& z : plan.layout.jobZones)
        holder.add(boxNode(z.icon, z.zone.pose.position + Vec3{0, 40, 0}, {16, 16, 0.1f}, 0, Icon));
    return holder;
}

NodeDesc harbour(const MapPlan& plan) {
    NodeDesc holder = node("Porto");
    auto water = std::make_shared<MeshDesc>();
    water->material = Water;
    // The corners come out in the row order quad() expects, lower z first. waterFromZ has to be
    // above min.y for the surface to face up.
    for (float z : {plan.min.y, plan.waterFromZ})
        for (float x : {plan.min.x, plan.max.x}) {
            water->positions.push_back({x, plan.waterLevel, z});
            water->normals.push_back(Vec3::up());
            water->uvs.push_back({x / 20, z / 20});
        }
    quad(*water, 0, 1, 2, 3);
    NodeDesc w = node("Agua");
    w.mesh = water;
    holder.add(std::move(w));
    for (const Boat& b : plan.layout.boats) {
        // A boat needs at least two waypoints: it starts at the first, with its bow towards the
        // second.
        Vec3 d = b.waypoints[1] - b.waypoints[0];
        NodeDesc boat = node(b.name, b.waypoints[0], yawOf(d));
        // The hull spans -0.5 to 1.5 m, so the cabin, centred at 2.5 and 2 m high, rests on its
        // top. The propeller sits just behind the stern at z = -6.
        boat.boxes.push_back({{0, 0.5f, 0}, {4, 2, 12}, Hull});
        boat.add(boxNode("Cabine", {0, 2.5f, -1}, {3, 2, 4}, 0, Wall0));
        boat.add(boxNode("Helice", {0, -0.6f, -6.3f}, {1.6f, 0.3f, 0.1f}, 0, Metal));
        holder.add(std::move(boat));
    }
    NodeDesc group = node(plan.layout.group);
    // Buoys stand in a row 200 m apart from x = -300, so four of them reach x = 300. The group
    // node is at the origin, which makes these world coordinates.
    for (size_t i = 0; i < plan.buoys.size(); ++i)
        group.add(boxNode(plan.buoys[i], {-300 + 200 * float(i), plan.waterLevel + 0.6f, -480}, {1.5f, 2, 1.5f}, 0,
                          Marker));
    holder.add(std::move(group));
    return holder;
}

}  // namespace

std::vector<MaterialDesc> worldMaterials() {
    // Sized by the enum and filled by index, so the order of the lines below doesn't matter, but
    // an enum entry without a line would keep a default material.
    std::vector<MaterialDesc> m(WorldMatCount);
    m[Grass] = mat("Grama", {0.75f, 0.85f, 0.65f}, "world_grass.png");
    m[Asphalt] = mat("Asfalto", {0.9f, 0.9f, 0.9f}, "world_asphalt.png");
    m[Concrete] = mat("Concreto", {0.9f, 0.9f, 0.88f}, "world_concrete.png");
    m[Wall0] = mat("Parede0", {0.85f, 0.78f, 0.62f});
    m[Wall1] = mat("Parede1", {0.62f, 0.64f, 0.68f});
    m[Wall2] = mat("Parede2", {0.78f, 0.45f, 0.35f});
    m[Wall3] = mat("Parede3", {0.92f, 0.92f, 0.95f});
    m[Roof] = mat("Telhado", {0.55f, 0.22f, 0.18f});
    m[Leaves] = mat("Folhas", {0.16f, 0.42f, 0.16f});
    m[Trunk] = mat("Tronco", {0.40f, 0.27f, 0.15f});
    m[Bulb] = mat("Lampada", {1.0f, 0.96f, 0.78f});
    m[Post] = mat("Poste", {0.35f, 0.36f, 0.38f});
    m[Water] = mat("Agua", {0.18f, 0.38f, 0.55f});
    m[Sand] = mat("Areia", {0.85f, 0.78f, 0.55f});
    m[Icon] = mat("IconeCarga", {1, 1, 1}, "icone_carga.png");
    m[Pump] = mat("Bomba", {0.85f, 0.12f, 0.10f});
    m[Marker] = mat("Marcador", {0.95f, 0.80f, 0.10f});
    m[Hull] = mat("Casco", {0.15f, 0.25f, 0.45f});
    m[Metal] = mat("Metal", {0.70f, 0.70f, 0.72f});
    return m;
}

fbxgen::ModelDesc worldModel(const MapPlan& plan) {
    fbxgen::ModelDesc m;
    m.materials = worldMaterials();
    m.nodes.push_back(ground(plan));
    NodeDesc roads = node("Estradas");
    for (const Road& r : plan.roads.roads()) roads.add(roadStrip(r));
    m.nodes.push_back(std::move(roads));
    m.nodes.push_back(pads(plan));
    m.nodes.push_back(buildings(plan));
    m.nodes.push_back(trees(plan));
    m.nodes.push_back(lamps(plan));
    m.nodes.push_back(icons(plan));
    // Boats, buoys and their group node are made only for a plan with water.
    if (plan.water) m.nodes.push_back(harbour(plan));
    return m;
}

size_t triangleCount(const fbxgen::ModelDesc& model) {
    size_t n = 0;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const NodeDesc&)> walk = [&](const NodeDesc& d) {
        // A box has 6 faces of 2 triangles. A node counts its mesh or its boxes, not both, which
        // suits these models since no node carries the two together. A full chunk of 40 trees is
        // 80 boxes, or 960 triangles.
        n += d.mesh ? d.mesh->indices.size() / 3 : 12 * d.boxes.size();
        for (const NodeDesc& c : d.children) walk(c);
    };
    for (const NodeDesc& d : model.nodes) walk(d);
    return n;
}

}  // namespace worldgen
