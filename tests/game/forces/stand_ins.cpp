// Stand-ins for the services of other subsystems that the forces rules and the game core they
// pull in call.
