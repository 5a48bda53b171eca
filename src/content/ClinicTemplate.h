#pragma once

// The main menu's bright dentist's room, registered as the template "Clinic": a pastel wall with a window
// and a poster, the floor and a rug, a cabinet, a plant, the overhead lamp and the dentist's chair, whose
// padding is the material "Chair_Default" so that skins can recolour it. Laid out in the clients' units
// (a seated client is about 1.4 tall) around its root on the floor under the chair, facing -z.
class ClinicTemplate {
public:
    static constexpr const char* templateName = "Clinic";
    static constexpr const char* chairMaterial = "Chair_Default";
    // The point on the seat the chair's client sits on, under the root.
    static constexpr const char* seatPath = "Chair/ClientSeat";

    // Adds the clinic's materials that are not there yet and registers (again, by name) the template.
    static void Register();
};
