// A cargo truck's slots and its mod folder's cargo files: which slot gets which file, names, prices in the
// device's number format, pictures, and what is not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image/Picture.h"
#include "tests/game/freight/FreightFixture.h"

using namespace freight_test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" exactly as the test wrote it. The stream is a temporary, closed at the
// end of the statement, so the file is complete before a search reads it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The picture is four pixels high with four bytes per pixel, so width 10 needs 160 bytes. Tests
// choose different widths to tell the loaded pictures apart.
void writePng(const fs::path& file, int width) {
    std::vector<uint8_t> rgba(size_t(width * 4 * 4), 200);
    auto bytes = engine::encodePng(rgba.data(), width, 4).valueOr({});
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
}

// Holds a truck with the named child slots and the path of its mod folder. The folder itself
// appears only when a test writes into it, and fw has to stay declared before pasta, whose
// initializer uses its data folder.
struct Mod {
    FreightWorld fw;
    fs::path pasta = fw.w.dataDir() / "Mods" / "Bau";
    GameObject* truck = nullptr;
    game::CargasFind* cargas = nullptr;

    explicit Mod(const std::vector<std::string>& slots) {
        truck = fw.cargoTruck(slots);
        cargas = truck->getComponent<game::CargasFind>();
    }
    void find() { cargas->procurarCargas(pasta.string()); }
};

}  // namespace

TEST(CargasFind, SlotsFoundByExactNameTakeTheFilesInTextOrder) {
    // "Carga3" comes first among the children to show that slots are ordered by number. "carga2"
    // differs in case and "Carga2 " by a trailing space, so neither counts as a slot.
    Mod m({"Carga3", "carga2", "Carga2 ", "Carga1", "Outro"});
    // The spaces and the carriage return have to be trimmed from both lines, leaving "Soja" and
    // 1500.5, with the dot read as grouping and the comma as the decimal mark.
    write(m.pasta / "dadosCarga10.txt", "  Soja \r\n 1.500,50 \n");
    write(m.pasta / "dadosCarga2.txt", "Milho\n800\n");
    writePng(m.pasta / "PreviewCarga10.png", 10);
    writePng(m.pasta / "PreviewCarga2.png", 2);
    m.find();
    ASSERT_EQ(m.cargas->cargas.size(), 2u);
    EXPECT_EQ(m.cargas->cargas[0].get(), m.truck->find("Carga1")) << "slot order 1 to 5, not child order";
    EXPECT_EQ(m.cargas->cargas[1].get(), m.truck->find("Carga3"));
    EXPECT_EQ(m.cargas->carga1.get(), m.truck->find("Carga1"));
    EXPECT_FALSE(m.cargas->carga2) << "\"carga2\" and \"Carga2 \" are not the slot";
    EXPECT_EQ(m.cargas->carga3.get(), m.truck->find("Carga3"));
    EXPECT_EQ(m.cargas->vehicle.get(), m.truck);
    for (auto& slot : m.cargas->cargas) EXPECT_FALSE(slot->activeSelf());
    EXPECT_TRUE(m.truck->find("carga2")->activeSelf()) << "only the slots are hidden";
    // "10" sorts before "2" as text.
    EXPECT_EQ(m.cargas->nomes, (std::vector<std::string>{"Soja", "Milho"}));
    // Names, prices and pictures share one order, so entry 0 of each belongs to the files numbered
    // 10 and goes with the first slot found, Carga1. The number in a file name does not choose a
    // slot.
    EXPECT_EQ(m.cargas->precos, (std::vector<float>{1500.5f, 800}));
    ASSERT_EQ(m.cargas->previews.size(), 2u);
    ASSERT_TRUE(m.cargas->previews[0] && m.cargas->previews[1]);
    EXPECT_EQ(m.cargas->previews[0]->rect().width, 10);
    EXPECT_EQ(m.cargas->previews[1]->rect().width, 2);
    EXPECT_FLOAT_EQ(m.cargas->previews[0]->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(m.cargas->previews[0]->pivot().y, 0.5f);
}

TEST(CargasFind, PricesFollowTheDeviceNumberFormat) {
    struct Row {
        const char* culture;
        const char* line;
        float preco;
    } rows[] = {
        {"pt-BR", "1.234,5", 1234.5f}, {"en-US", "1,234.5", 1234.5f}, {"pt-BR", "12000", 12000},
        {"en-US", " 7.25 ", 7.25f},    {"pt-BR", "abc", 0},           {"pt-BR", "-50", 0},
        {"pt-BR", "", 0},
    };
    for (const Row& r : rows) {
        Mod m({"Carga1"});
        // Set before the search, since that is when the price text is turned into a number.
        m.fw.settings->setString(engine::NumberFormat::cultureKey, r.culture);
        write(m.pasta / "dadosCarga1.txt", std::string("Carga\n") + r.line + "\n");
        m.find();
        // A price that cannot be read still adds an entry, which keeps the prices lined up with
        // the names.
        ASSERT_EQ(m.cargas->precos.size(), 1u) << r.line;
        EXPECT_FLOAT_EQ(m.cargas->precos[0], r.preco) << r.culture << " \"" << r.line << "\"";
    }
}

TEST(CargasFind, AOneLineFileGivesItsNameAndPriceZeroOnTheCards) {
    Mod m({"Carga1", "Carga2"});
    // Neither a second line nor a line break, so the price has nothing to be read from and is
    // stored as 0.
    write(m.pasta / "dadosCarga1.txt", "Areia");
    m.find();
    EXPECT_EQ(m.cargas->nomes, std::vector<std::string>{"Areia"});
    EXPECT_EQ(m.cargas->precos, std::vector<float>{0});
    // The cards are built from the dealership's prefab, so it has to be this truck, already
    // searched, before searchCargas runs.
    m.fw.dealership->vehiclePrefab = m.truck;
    m.fw.f->searchCargas();
    auto cards = live(*m.fw.f->menuPai);
    ASSERT_EQ(cards.size(), 2u) << "one card per slot; the slot without a file has none of its own";
    EXPECT_EQ(label(*cards[0], "Produto"), "Areia");
    EXPECT_EQ(label(*cards[0], "PrecoCarga"), "R$ 0");
    EXPECT_EQ(label(*cards[1], "Produto"), "modelo") << "an empty name leaves the label";
    EXPECT_EQ(label(*cards[1], "PrecoCarga"), "R$ 0");
}

TEST(CargasFind, OnlyTheFoldersOwnRegularFilesAreTaken) {
    Mod m({"Carga1", "Carga2"});
    write(m.pasta / "sub" / "dadosCarga1.txt", "Escondida\n10");
    // A directory with a cargo file's name. It would sort before dadosCarga5.txt, so taking it
    // would put an entry ahead of "Cimento".
    fs::create_directories(m.pasta / "dadosCarga0.txt");
    write(m.pasta / "dadosCarga5.txt", "Cimento\n300");
    write(m.pasta / "PreviewCarga1.jpg", "not taken");
    writePng(m.pasta / "sub" / "PreviewCarga1.png", 3);
    m.find();
    // File 5 is taken although the truck has only two slots: the number plays a part in sorting,
    // not in matching.
    EXPECT_EQ(m.cargas->nomes, std::vector<std::string>{"Cimento"});
    EXPECT_TRUE(m.cargas->previews.empty());
}

TEST(CargasFind, AMissingFolderLeavesNamesEmptyAndCargasJogoKeepsTheScenesValues) {
    Mod m({"Carga1"});
    // Nothing has been written, so the mod folder does not exist; the search has to end with empty
    // lists rather than fail.
    m.find();
    EXPECT_TRUE(m.cargas->nomes.empty());
    EXPECT_TRUE(m.cargas->precos.empty());
    m.cargas->nomes = {"Tijolos"};
    m.cargas->precos = {90};
    // Shown again so that finding it hidden at the end is the work of cargasJogo and not left over
    // from the search.
    m.truck->find("Carga1")->setActive(true);
    m.cargas->cargasJogo();
    EXPECT_EQ(m.cargas->nomes, std::vector<std::string>{"Tijolos"});
    EXPECT_FALSE(m.truck->find("Carga1")->activeSelf());
}
