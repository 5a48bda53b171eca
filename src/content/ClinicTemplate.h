#pragma once

// The main menu's bright dentist's room, registered as the template "Clinic": a pastel wall with a window
// and a poster, the floor and a rug, a cabinet, a plant, the overhead lamp and the dentist's chair, whose
// padding is the material "Chair_Default" so that skins can recolour it. Laid out in the clients' units
// (a seated client is about 1.4 tall) around its root on the floor under the chair, facing -z. Under
// "Studio", the decorations the studio's upgrades bring, hidden until one shows them.
class ClinicTemplate {
public:
    // The decorations' ids, as the studio's upgrade list names them.
    static constexpr int framesId = 1;
    static constexpr int fernId = 2;
    static constexpr int lampId = 3;
    static constexpr int fishTankId = 4;
    static constexpr int palmId = 5;
    static constexpr int trophyId = 6;

    static constexpr const char* templateName = "Clinic";
    static constexpr const char* chairMaterial = "Chair_Default";
    // The point on the seat the chair's client sits on, under the root.
    static constexpr const char* seatPath = "Chair/ClientSeat";

    // Adds the clinic's materials that are not there yet and registers (again, by name) the template.
    static void Register();
};
