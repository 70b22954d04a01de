/*
 * Builds the main menu's texts from lists of lines and hands them out in the language asked for.
 * Button labels are made anew on each call and returned by value. The three long texts are built
 * in both languages on first request, kept in static pairs and returned by reference.
 */
#include "shell/TextosMenu.h"

#include <initializer_list>

namespace mireva::TextosMenu {

namespace {

// The break goes in front of a line, and only once there is text: {"A", " ", "B"} gives "A\r\n
// \r\nB". An empty first entry would therefore leave no line at all, and the lists below write
// their blank rows as spaces.
std::string Lineas(std::initializer_list<const char*> lines, bool finalBreak) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return finalBreak ? text + "\r\n" : text;
}

const char* Elegir(int idioma, const char* english, const char* spanish) { return idioma == 0 ? english : spanish; }

// A text of both languages, built once: showing it again copies nothing new.
const std::string& UnoDe(const std::string (&textos)[2], int idioma) { return textos[idioma == 0 ? 0 : 1]; }

std::string ArmarAdvertencia(int idioma) {
    if (idioma == 0)
        return Lineas({"WARNING: ", "  ", "This game contain flashing lights and effects. ", "  ",
                       "Player discretion is advised. ", "  "},
                      true);
    return Lineas({"ADVERTENCIA: ", "  ", "Este juego contiene luces y efectos parpadeantes. ", "  ",
                   "Se recomienda discreción. ", "  "},
                  true);
}

// Neighbouring literals with no comma between them join into one entry, so a sentence split over
// two source lines stays one line of text. A stray comma there would add a line to the thirteen.
std::string ArmarMonologo(int idioma) {
    if (idioma == 0)
        return Lineas(
            {"Find the 7 vhs cassettes to invoke Mireva. ", "  ",
             "When Mireva appears find the talismans to use them as bombs on the ground. If mireva steps on a "
             "talisman it will hurt her. ",
             " ",
             "After defeating her for the first time she will return and now you must gather the hearts that will "
             "appear to get rid of her. ",
             " ", "NOTES ", " ", "Mireva will patrol the place to stop you from finding the talismans. ",
             "When Mireva is harmed by a talisman she will have 8 seconds of immunity. ",
             "You can change the sensitivity of the control in the Config Button (Gear Icon). ", " ", "GOOD LUCK."},
            false);
    return Lineas(
        {"Encuentra los 7 cassettes vhs para invocar a Mireva. ", "  ",
         "Cuando Mireva aparezca busca los talismanes para usarlos como bombas en el suelo. Si mireva pisa un "
         "talisman le hara daño a ella. ",
         " ",
         "Despues de derrotarla por primera vez ella regresara y ahora deberas recolectar los corazones que "
         "apareceran para deshacerte de ella.  ",
         " ", "NOTAS ", " ", "Mireva patrullara el lugar para evitar que encuentres los talismanes. ",
         "Cuando Mireva reciba daño tendra 8 segundos de inmunidad. ",
         " Puedes cambiar la sensibilidad en el Botón Configuración (Icono Tuerca). ", " ", "BUENA SUERTE."},
        false);
}

// The music lines name the game's own pieces (tools/soundgen), the same in both languages.
std::string ArmarCreditos(int idioma) {
    // Only the entries that pass through Elegir change with the language; both versions have ten
    // lines.
    return Lineas({Elegir(idioma, "CREDITS ", "CREDITOS "), "  ",
                   Elegir(idioma, "3D Model and Programming Olvido Candil ", "3D Model y Programación Olvido Candil "),
                   " ", Elegir(idioma, "Music ", "Musica "), " ", "Search in the Dark by Olvido Candil ",
                   "Cabinet Glow by Olvido Candil ", "Empty Halls by Olvido Candil ", "Menu Lullaby by Olvido Candil "},
                  true);
}

}  // namespace

std::string Boton(Etiqueta etiqueta, int idioma) {
    switch (etiqueta) {
        case Etiqueta::Jugar: return Elegir(idioma, "Play", "Iniciar");
        case Etiqueta::Creditos: return Elegir(idioma, "Credits", "Creditos");
        case Etiqueta::Salir: return Elegir(idioma, "Exit", "Salir");
        case Etiqueta::JugarPC: return Elegir(idioma, "Play on PC", "Jugar en PC");
        case Etiqueta::Continuar: return Elegir(idioma, "Skip", "Continuar");
        case Etiqueta::Volver: return Elegir(idioma, "Back", "Volver");
    }
    // Reached only by a value outside the enumeration, which yields an empty label.
    return {};
}

const std::string& Advertencia(int idioma) {
    // The order must match UnoDe: index 0 is English and 1 Spanish, so `idioma` 5 picks index 1.
    // The pair lives until the program ends, which keeps the returned reference valid after a
    // language change.
    static const std::string kTextos[2] = {ArmarAdvertencia(0), ArmarAdvertencia(1)};
    return UnoDe(kTextos, idioma);
}

const std::string& Monologo(int idioma) {
    static const std::string kTextos[2] = {ArmarMonologo(0), ArmarMonologo(1)};
    return UnoDe(kTextos, idioma);
}

const std::string& Creditos(int idioma) {
    static const std::string kTextos[2] = {ArmarCreditos(0), ArmarCreditos(1)};
    return UnoDe(kTextos, idioma);
}

}  // namespace mireva::TextosMenu
