<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="gl_ES" sourcelanguage="es">
<context>
    <name>Quelvora</name>
    <message>
        <source>Cargando</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Ups!</source>
        <translation>Vaites!</translation>
    </message>
    <message>
        <source>Parece que ha habido algún problema. Vuelve a intentarlo en un rato</source>
        <translation>Parece que houbo algún problema. Volve intentalo dentro dun anaco</translation>
    </message>
    <message>
        <source>No se ha podido cargar la lista.</source>
        <translation>Non se puido cargar a lista.</translation>
    </message>
    <message>
        <source>No hay conexión.</source>
        <translation>Non hai conexión.</translation>
    </message>
    <message>
        <source>El servicio no responde.</source>
        <translation>O servizo non responde.</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error.</source>
        <translation>O servizo devolveu un erro.</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza.</source>
        <translation>O certificado do servizo non é de confianza.</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Sin conexión: lo descargado el %1</source>
        <translation>Sen conexión: descargado o %1</translation>
    </message>
    <message>
        <source>Publicaciones</source>
        <translation>Publicacións</translation>
    </message>
    <message>
        <source>PUBLICACIONES</source>
        <translation>PUBLICACIÓNS</translation>
    </message>
    <message>
        <source>No hay publicaciones disponibles</source>
        <translation>Non hai publicacións dispoñibles</translation>
    </message>
    <message>
        <source>Ir a la publicación</source>
        <translation>Ir á publicación</translation>
    </message>
    <message>
        <source>Comunidades</source>
        <translation>Comunidades</translation>
    </message>
    <message>
        <source>Provincias</source>
        <translation>Provincias</translation>
    </message>
    <message>
        <source>Sectores</source>
        <translation>Sectores</translation>
    </message>
    <message>
        <source>Ningún Resultado</source>
        <translation>Ningún resultado</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>*** Todas las comunidades ***</source>
        <translation>*** Todas as comunidades ***</translation>
    </message>
    <message>
        <source>*** Todas las provincias ***</source>
        <translation>*** Todas as provincias ***</translation>
    </message>
    <message>
        <source>*** Todos los sectores ***</source>
        <translation>*** Todos os sectores ***</translation>
    </message>
    <message>
        <source>Noticias</source>
        <translation>Novas</translation>
    </message>
    <message>
        <source>Ajustes noticias</source>
        <translation>Axustes das novas</translation>
    </message>
    <message>
        <source>No hay noticias disponibles</source>
        <translation>Non hai novas dispoñibles</translation>
    </message>
    <message>
        <source>fuente:</source>
        <translation>fonte:</translation>
    </message>
    <message>
        <source>Ajusta las noticias en función de tu encuadre</source>
        <translation>Axusta as novas segundo o teu encadramento</translation>
    </message>
    <message>
        <source>Comunidad:</source>
        <translation>Comunidade:</translation>
    </message>
    <message>
        <source>Provincia:</source>
        <translation>Provincia:</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Sector:</translation>
    </message>
    <message>
        <source>Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre</source>
        <translation>Restablecer as novas e volver cargalas todas segundo o meu novo encadramento</translation>
    </message>
    <message>
        <source>Resetear noticias</source>
        <translation>Restablecer as novas</translation>
    </message>
    <message>
        <source>Todos los sectores</source>
        <translation>Todos os sectores</translation>
    </message>
    <message>
        <source>Todas las comunidades</source>
        <translation>Todas as comunidades</translation>
    </message>
    <message>
        <source>Todas las provincias</source>
        <translation>Todas as provincias</translation>
    </message>
    <message>
        <source>Debes seleccionar la comunidad</source>
        <translation>Tes que seleccionar a comunidade</translation>
    </message>
    <message>
        <source>Todas los sectores</source>
        <translation>Todos os sectores</translation>
    </message>
    <message>
        <source>ATENCIÓN</source>
        <translation>ATENCIÓN</translation>
    </message>
    <message>
        <source>El mensaje es demasiado largo para abrirlo en el programa de correo. Acorta la consulta e inténtalo de nuevo.</source>
        <translation>A mensaxe é demasiado longa para abrila no programa de correo. Acurta a consulta e téntao de novo.</translation>
    </message>
    <message>
        <source>No se puede enviar el email</source>
        <translation>Non se pode enviar o correo electrónico</translation>
    </message>
    <message>
        <source>Contacto</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>¿Tienes dudas sobre la prevención de riesgos laborales en tu empresa? Cuéntanos tu caso con este formulario: el equipo técnico de la oficina estudiará tu consulta y te responderá por correo electrónico lo antes posible.</source>
        <translation>Tes dúbidas sobre a prevención de riscos laborais na túa empresa? Cóntanos o teu caso con este formulario: o equipo técnico da oficina estudará a túa consulta e responderache por correo electrónico canto antes.</translation>
    </message>
    <message>
        <source>Formulario de contacto</source>
        <translation>Formulario de contacto</translation>
    </message>
    <message>
        <source>Correo electrónico</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Tamaño de la Empresa (nº trabajadores)</source>
        <translation>Tamaño da empresa (n.º de traballadores)</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE</translation>
    </message>
    <message>
        <source>Seleccione la comunidad</source>
        <translation>Selecciona a comunidade</translation>
    </message>
    <message>
        <source>Consulta*</source>
        <translation>Consulta*</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Debe introducir el correo electrónico</source>
        <translation>Tes que introducir o correo electrónico</translation>
    </message>
    <message>
        <source>El formato del email no es correcto</source>
        <translation>O formato do correo electrónico non é correcto</translation>
    </message>
    <message>
        <source>Debe introducir el tamaño de la empresa</source>
        <translation>Tes que introducir o tamaño da empresa</translation>
    </message>
    <message>
        <source>Debe introducir el CNAE</source>
        <translation>Tes que introducir o CNAE</translation>
    </message>
    <message>
        <source>Debe introducir la comunidad</source>
        <translation>Tes que indicar a comunidade</translation>
    </message>
    <message>
        <source>Debe introducir el motivo de la consulta</source>
        <translation>Tes que introducir o motivo da consulta</translation>
    </message>
    <message>
        <source>Preguntas frecuentes</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No hay FAQ disponibles</source>
        <translation>Non hai preguntas frecuentes dispoñibles</translation>
    </message>
    <message>
        <source>Sin resultados</source>
        <translation>Sen resultados</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Pechar</translation>
    </message>
    <message>
        <source>Abrir en el navegador</source>
        <translation>Abrir no navegador</translation>
    </message>
    <message>
        <source>Este documento no se puede mostrar aquí.</source>
        <translation>Este documento non se pode amosar aquí.</translation>
    </message>
    <message>
        <source>Abrir en el visor del sistema</source>
        <translation>Abrir no visor do sistema</translation>
    </message>
    <message>
        <source>Prevención Quelvora</source>
        <translation>Prevención Quelvora</translation>
    </message>
    <message>
        <source>Prevención de riesgos laborales</source>
        <translation>Prevención de riscos laborais</translation>
    </message>
    <message>
        <source>Preguntas</source>
        <translation>Preguntas</translation>
    </message>
    <message>
        <source>Desliza para actualizar</source>
        <translation>Despraza para actualizar</translation>
    </message>
    <message>
        <source>Suelta para actualizar</source>
        <translation>Solta para actualizar</translation>
    </message>
    <message>
        <source>Actualizando</source>
        <translation>Actualizando</translation>
    </message>
    <message>
        <source>Actualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Volver</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Plegada</source>
        <translation>Pregada</translation>
    </message>
    <message>
        <source>Desplegada</source>
        <translation>Despregada</translation>
    </message>
    <message>
        <source>Ampliar imagen</source>
        <translation>Ampliar a imaxe</translation>
    </message>
    <message>
        <source>Comunidad autónoma</source>
        <translation>Comunidade autónoma</translation>
    </message>
    <message>
        <source>Mensaje preparado</source>
        <translation>Mensaxe preparada</translation>
    </message>
    <message>
        <source>Tu consulta está lista en tu programa de correo. Envíala desde allí.</source>
        <translation>A túa consulta está lista no teu programa de correo. Envíaa desde alí.</translation>
    </message>
    <message>
        <source>Escribe a %1.</source>
        <translation>Escribe a %1.</translation>
    </message>
    <message>
        <source>Copiar mensaje</source>
        <translation>Copiar mensaxe</translation>
    </message>
    <message>
        <source>Todas las noticias</source>
        <translation>Todas as novas</translation>
    </message>
    <message>
        <source>obligatorio</source>
        <translation>obrigatorio</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Software libre bajo la licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later)</source>
        <translation>Software libre baixo a licenza GNU GPL, versión 3 ou posterior (GPL-3.0-or-later)</translation>
    </message>
    <message>
        <source>Servicio: %1</source>
        <translation>Servizo: %1</translation>
    </message>
    <message>
        <source>Muestra los atajos de teclado y «Acerca de»</source>
        <translation>Mostra os atallos de teclado e «Acerca de»</translation>
    </message>
    <message>
        <source>Vuelve a cargar la lista o la página a la vista</source>
        <translation>Volve cargar a lista ou a páxina á vista</translation>
    </message>
    <message>
        <source>Lleva al campo de búsqueda de la pantalla</source>
        <translation>Leva ao campo de busca da pantalla</translation>
    </message>
    <message>
        <source>Vuelve a la pantalla anterior o cierra la que está encima</source>
        <translation>Volve á pantalla anterior ou pecha a que está enriba</translation>
    </message>
    <message>
        <source>Cierra el navegador o el visor</source>
        <translation>Pecha o navegador ou o visor</translation>
    </message>
    <message>
        <source>Muestra esa pestaña desde su primera pantalla</source>
        <translation>Mostra esa lapela desde a súa primeira pantalla</translation>
    </message>
    <message>
        <source>Muestra la pestaña siguiente</source>
        <translation>Mostra a lapela seguinte</translation>
    </message>
    <message>
        <source>Muestra la pestaña anterior</source>
        <translation>Mostra a lapela anterior</translation>
    </message>
    <message>
        <source>Agranda el texto; también Ctrl y la rueda del ratón hacia arriba</source>
        <translation>Agranda o texto; tamén Ctrl e a roda do rato cara arriba</translation>
    </message>
    <message>
        <source>Reduce el texto; también Ctrl y la rueda del ratón hacia abajo</source>
        <translation>Reduce o texto; tamén Ctrl e a roda do rato cara abaixo</translation>
    </message>
    <message>
        <source>Devuelve el texto a su tamaño normal</source>
        <translation>Devolve o texto ao seu tamaño normal</translation>
    </message>
    <message>
        <source>Cierra la aplicación</source>
        <translation>Pecha a aplicación</translation>
    </message>
    <message>
        <source>Atajos de teclado</source>
        <translation>Atallos de teclado</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error: lo descargado el %1</source>
        <translation>O servizo devolveu un erro: descargado o %1</translation>
    </message>
    <message>
        <source>El servicio no responde: lo descargado el %1</source>
        <translation>O servizo non responde: descargado o %1</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza: lo descargado el %1</source>
        <translation>O certificado do servizo non é de confianza: descargado o %1</translation>
    </message>
    <message>
        <source>Copiar enlace</source>
        <translation>Copiar ligazón</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>Máis opcións</translation>
    </message>
    <message>
        <source>Enlace copiado</source>
        <translation>Ligazón copiada</translation>
    </message>
    <message>
        <source>Mensaje copiado</source>
        <translation>Mensaxe copiada</translation>
    </message>
    <message>
        <source>Abre el menú de una noticia o publicación: copiar su enlace o abrirla en el navegador</source>
        <translation>Abre o menú dunha nova ou publicación: copiar a súa ligazón ou abrila no navegador</translation>
    </message>
</context>
</TS>
